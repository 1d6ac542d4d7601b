#pragma once

#include <QDialog>

// The About box: program icon, "Tavrin Version 1.0" and an OK button, with tooltips on the
// button and on the dialog.
class CAboutDlg : public QDialog {
public:
    static constexpr int kDialogId = 100;
    explicit CAboutDlg(QWidget* parent);
};
