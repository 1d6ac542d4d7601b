#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QList>
#include <QString>

class QMainWindow;
class QTabWidget;

// A bar that docks on any side of the main window, floats, is resized by its inner edge
// and hidden by its own close button; its client area is a tab control (tabs at the
// bottom) whose pages are the control panels.
class CTabDockBar : public QDockWidget {
public:
    static constexpr int kMinimumSize = 32;
    static constexpr int kClientWidth = 310;
    static constexpr int kClientHeight = 200;
    static constexpr int kFloatingSize = 250;

    explicit CTabDockBar(QMainWindow* parent);

    bool Create(QMainWindow* parent, const QString& title, const QString& objectName);
    // The window becomes the tab's page; the tab's image is the image of the same number.
    void AddTab(int index, const QString& title, QWidget* window);
    void SetActiveTab(int index);
    QWidget* GetTabWindow(int index) const;
    void SetImageList(const QList<QIcon>& images);
    QTabWidget* TabControl() const { return tabs_; }

private:
    QTabWidget* tabs_;
    QList<QIcon> images_;
};
