#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

// Saves a picture of the widget for a look by eye when TAVRIN_SCREENSHOT_DIR names a folder.
inline void SaveScreenshot(QWidget& widget, const QString& name) {
    const QByteArray folder = qgetenv("TAVRIN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        widget.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }
}
