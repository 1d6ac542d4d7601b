/*
 * Builds the whole About box in its constructor, and accepting the button box closes it.
 */
#include "gui/app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/app/AppIcon.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutDialog");
    setWindowTitle("About Tavrin");
    setToolTip("About Box");
    auto* icon = new QLabel;
    icon->setPixmap(AppIcon().pixmap(48, 48));
    // Adjacent literals are joined at compile time, so TAVRIN_VERSION must expand to a string
    // literal.
    auto* text = new QLabel("Tavrin Version " TAVRIN_VERSION);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("ok");
    ok->setToolTip("OK!");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    // Installing the layout on the dialog gives the parentless widgets above a parent as they are
    // added, so the dialog deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
