/*
 * Builds a small form that shows the table's file name, offers its columns as the key and has a
 * check box for case. The controls hold the user's answers until Choice reads them, so the dialog
 * must still exist at that point.
 */
#include "gui/import/AttributeLoadDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/import/SetFile.h"

CAttributeLoadDlg::CAttributeLoadDlg(QWidget* parent, std::string path,
                                     const std::vector<std::string>& columns)
    : QDialog(parent), path_(std::move(path)) {
    setObjectName(kDialogName);
    setWindowTitle("Load Element Attributes");
    auto* form = new QFormLayout;
    // The path argument has already been moved from here, so the label reads the member.
    form->addRow("Table:", new QLabel(QString::fromStdString(BaseNameOfPath(path_))));
    key_ = new QComboBox;
    key_->setObjectName(kIdcKey);
    // Qt makes the first item added the current one, which preselects the first column. With no
    // columns the key name comes out empty.
    for (const std::string& column : columns) {
        key_->addItem(QString::fromStdString(column));
    }
    key_->setToolTip("The column that holds the element names");
    form->addRow("Key column:", key_);
    ignoreCase_ = new QCheckBox("Match names ignoring case (gene symbols)");
    ignoreCase_->setObjectName(kIdcIgnoreCase);
    ignoreCase_->setToolTip(
        "An exact match still wins; a row that several elements match only by case goes to "
        "each of them");
    form->addRow(ignoreCase_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

CAttributeFileChoice CAttributeLoadDlg::Choice() const {
    // The first column is the default key; naming it keeps the choice stable when the
    // header changes.
    return {path_, key_->currentText().toStdString(), ignoreCase_->isChecked()};
}
