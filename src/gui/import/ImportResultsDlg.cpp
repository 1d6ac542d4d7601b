/*
 * Builds a dialog that collects two report paths and two thresholds. An Open button runs the
 * chooser, stores its answer in a public path member and copies both members into read-only edits.
 * The thresholds stay in their numeric edits until OK, when accept parses them into the public
 * members for the caller to read; Cancel leaves those members as they were.
 */
#include "gui/import/ImportResultsDlg.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/import/CLocaleNumbers.h"
#include "gui/import/NumericEdit.h"
#include "qt/FileFilter.h"

namespace {

constexpr int kPathWidth = 340;
constexpr int kNumberWidth = 80;

// Built on first use and kept, so the reference returned stays valid for the rest of the run.
const COpenFileRequest& SummaryRequest() {
    static const COpenFileRequest request{
        "GO Category Summary Report File", "se",
        ToQtNameFilter("GO Category Summary Report File (*.se;*.txt)|*.se;*.txt||")};
    return request;
}

const COpenFileRequest& GeneRequest() {
    static const COpenFileRequest request{
        "Gene Category Summary Report File", "gce",
        ToQtNameFilter("Gene Category Summary Report File (*.gce;*.txt)|*.gce;*.txt||")};
    return request;
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QLineEdit* PathEdit(const char* id) {
    auto* edit = Named(new QLineEdit, id);
    // The text only mirrors the path member; typing here would not reach it.
    edit->setReadOnly(true);
    edit->setMinimumWidth(kPathWidth);
    return edit;
}

}  // namespace

QString ChooseFileWithDialog(QWidget* owner, const COpenFileRequest& request) {
    QFileDialog dialog(owner, request.title, QString(), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().front();
}

// An empty std::function would throw when called, so it is replaced by the standard file dialog.
CImportResultsDlg::CImportResultsDlg(QWidget* parent, COpenFileChooser chooser)
    : QDialog(parent), chooser_(chooser ? std::move(chooser) : &ChooseFileWithDialog) {
    setObjectName(kDialogName);
    setWindowTitle("Import Kestrix Results");
    BuildControls();
    InitValues();
}

void CImportResultsDlg::BuildControls() {
    summaryPathEdit_ = PathEdit(kIdcSummaryPath);
    genePathEdit_ = PathEdit(kIdcGenePath);
    auto* openSummary = Named(new QPushButton("Open"), kIdcOpenSummary);
    auto* openGenes = Named(new QPushButton("Open"), kIdcOpenGenes);
    connect(openSummary, &QPushButton::clicked, this,
            [this] { ChooseInto(summaryPath, SummaryRequest()); });
    connect(openGenes, &QPushButton::clicked, this,
            [this] { ChooseInto(genePath, GeneRequest()); });

    auto* files = new QGridLayout;
    files->addWidget(new QLabel("GO Category Summary Report File:"), 0, 0, 1, 2);
    files->addWidget(summaryPathEdit_, 1, 0);
    files->addWidget(openSummary, 1, 1);
    files->addWidget(new QLabel("Gene Category Report File:"), 2, 0, 1, 2, Qt::AlignBottom);
    files->addWidget(genePathEdit_, 3, 0);
    files->addWidget(openGenes, 3, 1);
    files->setRowMinimumHeight(2, 28);

    geneCountEdit_ = Named(new CNumericEdit, kIdcGeneCount);
    pValueEdit_ = Named(new CNumericEdit, kIdcPValue);
    geneCountEdit_->setFixedWidth(kNumberWidth);
    pValueEdit_->setFixedWidth(kNumberWidth);
    auto* criteria = new QGroupBox("Filtering criteria for GO terms:");
    auto* form = new QFormLayout(criteria);
    form->addRow("# of genes >=", geneCountEdit_);
    form->addRow("At least one p-value <=", pValueEdit_);

    auto* ok = Named(new QPushButton("OK"), kIdOk);
    auto* cancel = Named(new QPushButton("Cancel"), kIdCancel);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* page = new QVBoxLayout(this);
    page->addLayout(files);
    page->addSpacing(8);
    page->addWidget(criteria);
    page->addStretch();
    page->addLayout(buttons);
    // Must follow the filling of the layout, because sizeHint is worked out from its contents.
    setFixedSize(sizeHint());
}

// The edits take their texts from focus changes, and a hidden window gets no focus events,
// so the focus passes of the start are played directly: the gene count shows its value, then
// the p-value edit keeps the focus.
void CImportResultsDlg::InitValues() {
    // SetValue only prepares the text, "30" here with no decimals; OnSetFocus puts it into the
    // edit.
    geneCountEdit_->SetValue(30, 0, false);
    geneCountEdit_->OnSetFocus();
    pValueEdit_->SetValue(0.05, 2, false);
    // Parses the text in the edit, so it must come after OnSetFocus: before that the edit is empty
    // and the 30 would be lost.
    geneCountEdit_->OnKillFocus();
    pValueEdit_->OnSetFocus();
    pValueEdit_->setFocus(Qt::OtherFocusReason);
}

// The reference is to summaryPath or genePath itself, so WritePaths sees the new value as soon as
// it is assigned.
void CImportResultsDlg::ChooseInto(std::string& path, const COpenFileRequest& request) {
    path = chooser_(this, request).toStdString();
    WritePaths();
}

void CImportResultsDlg::WritePaths() {
    summaryPathEdit_->setText(QString::fromStdString(summaryPath));
    genePathEdit_->setText(QString::fromStdString(genePath));
}

void CImportResultsDlg::accept() {
    // The results are stored before the base call, which closes the dialog and tells listeners
    // that it was accepted. GetValue parses the text as it stands, so an edit that still has the
    // focus counts too.
    minGenes = TruncatedToInt(geneCountEdit_->GetValue());
    maxPValue = pValueEdit_->GetValue();
    QDialog::accept();
}
