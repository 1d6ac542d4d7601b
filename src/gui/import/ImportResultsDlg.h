#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class CNumericEdit;
class QLineEdit;

// What an Open button of the dialog asks for; the filter is in Qt's form.
struct COpenFileRequest {
    QString title;
    QString defaultSuffix;
    QString filter;
};

// Picks one existing file; an empty path means the user cancelled.
using COpenFileChooser = std::function<QString(QWidget* owner, const COpenFileRequest& request)>;

// Asks for the two Kestrix reports and the thresholds that keep a category: at least minGenes
// genes and one p-value at most maxPValue.
class CImportResultsDlg : public QDialog {
    Q_OBJECT

public:
    // The object names of the dialog and of its controls, which tests find them by.
    static constexpr char kDialogName[] = "importKestrixDialog";
    static constexpr char kIdcSummaryPath[] = "summaryPath";
    static constexpr char kIdcOpenSummary[] = "openSummary";
    static constexpr char kIdcGenePath[] = "genePath";
    static constexpr char kIdcOpenGenes[] = "openGenes";
    static constexpr char kIdcGeneCount[] = "minGenes";
    static constexpr char kIdcPValue[] = "maxPValue";
    static constexpr char kIdOk[] = "ok";
    static constexpr char kIdCancel[] = "cancel";

    // Without a chooser the Open buttons show Qt's file dialog.
    explicit CImportResultsDlg(QWidget* parent = nullptr, COpenFileChooser chooser = {});

    void accept() override;

    std::string summaryPath;
    std::string genePath;
    int minGenes = 30;
    double maxPValue = 0.05;

private:
    void BuildControls();
    void InitValues();
    void ChooseInto(std::string& path, const COpenFileRequest& request);
    void WritePaths();

    COpenFileChooser chooser_;
    QLineEdit* summaryPathEdit_ = nullptr;
    QLineEdit* genePathEdit_ = nullptr;
    CNumericEdit* geneCountEdit_ = nullptr;
    CNumericEdit* pValueEdit_ = nullptr;
};

// The chooser the dialog uses by default: a modal open-file dialog for one existing file.
QString ChooseFileWithDialog(QWidget* owner, const COpenFileRequest& request);
