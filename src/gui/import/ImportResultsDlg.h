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
    static constexpr int kDialogId = 134;
    static constexpr int kIdcSummaryPath = 1000;
    static constexpr int kIdcOpenSummary = 1001;
    static constexpr int kIdcGenePath = 1002;
    static constexpr int kIdcOpenGenes = 1003;
    static constexpr int kIdcGeneCount = 1027;
    static constexpr int kIdcPValue = 1028;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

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
