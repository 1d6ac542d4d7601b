// The running program's message boxes: a refusal warns, a note that the work went on
// informs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "qt/QtMessageService.h"

TEST(QtMessageService, ARefusalWarnsAndANoteThatTheWorkWentOnInforms) {
    CQtMessageService service;
    const struct {
        bool information;
        QMessageBox::Icon icon;
    } cases[] = {{false, QMessageBox::Warning}, {true, QMessageBox::Information}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.information ? "information" : "message");
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QString text;
        // Answers the box once it shows, as the user would.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    seen = box->icon();
                    text = box->text();
                    box->accept();
                }
            }
        });
        if (c.information) {
            service.ShowInformation(nullptr, "genes.tsv: 3,500 of 3,500 elements have values");
        } else {
            service.ShowMessage(nullptr, "File cannot be opened.");
        }
        EXPECT_EQ(seen, c.icon);
        EXPECT_FALSE(text.isEmpty());
    }
}
