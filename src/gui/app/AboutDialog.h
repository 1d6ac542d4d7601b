#pragma once

#include <QDialog>

// The About box: program icon, "Tavrin Version 1.0" and an OK button, with tooltips on the
// button and on the dialog.
class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent);
};
