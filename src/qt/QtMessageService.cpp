/*
 * Hands each call straight to Qt's static QMessageBox and QApplication functions and keeps no
 * state; both boxes are modal with a single Ok button and return once closed.
 */
#include "qt/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>

void CQtMessageService::ShowMessage(QWidget* owner, const std::string& text) {
    QMessageBox::warning(owner, QApplication::applicationName(), QString::fromStdString(text),
                         QMessageBox::Ok);
}

void CQtMessageService::ShowInformation(QWidget* owner, const std::string& text) {
    QMessageBox::information(owner, QApplication::applicationName(), QString::fromStdString(text),
                             QMessageBox::Ok);
}

void CQtMessageService::Beep() {
    QApplication::beep();
}
