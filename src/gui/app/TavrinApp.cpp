#include "gui/app/TavrinApp.h"

#include <fstream>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStringList>

#include "core/import/Importer.h"
#include "core/model/Workspace.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/CommandIds.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/WindowImportSteps.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/import/ImportResultsDlg.h"
#include "gui/import/NumericEdit.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/treemap/TavrinView.h"
#include "qt/AppSettings.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"

namespace {
constexpr const char* kCannotOpenFile =
    "File cannot be opened.\n\nIf you are opening an Excel file, please make sure that it is not "
    "being used in Excel.";
constexpr const char* kNoActiveDocument = "Cannot open the file.";
constexpr const char* kOpenTitle = "Select sets to explore";
constexpr const char* kOpenFilter =
    "All Supported Files (*.txt;*.csv;*.exp;*.xls)|*.txt;*.csv;*.exp;*.xls|Tab-Delimited Text "
    "(*.txt)|*.txt|CSV (Comma delimited) (*.csv)|*.csv|Expression Files (*.exp)|*.exp|Excel "
    "Files (*.xls)|*.xls|All Files (*.*)|*.*||";

constexpr const char* kOpenListTitle = "Open a data file to explore";
constexpr const char* kFirstClusteringTitle = "First Clustering Result File";
constexpr const char* kFirstClusteringFilter =
    "First Clustering Result File (*.dat;*.txt)|*.dat;*.txt||";
constexpr const char* kSecondClusteringTitle = "Second Clustering File";
constexpr const char* kSecondClusteringFilter =
    "Second Clustering File (*.dat;*.txt)|*.dat;*.txt||";

bool CanOpenForReading(const std::string& path) {
    return std::ifstream(path).is_open();
}

// The Kestrix dialog writes its filters in Qt's form, the file chooser service takes the
// Windows form: "Desc (*.a *.b)" becomes "Desc (*.a *.b)|*.a;*.b", entries closed by "||".
std::string WindowsFilterOf(const QString& qtFilter) {
    QStringList fields;
    for (const QString& entry : qtFilter.split(";;", Qt::SkipEmptyParts)) {
        const qsizetype open = entry.lastIndexOf('(');
        const qsizetype close = entry.lastIndexOf(')');
        const QString patterns =
            open >= 0 && close > open ? entry.mid(open + 1, close - open - 1) : QString("*");
        fields << entry << patterns.split(' ', Qt::SkipEmptyParts).join(';');
    }
    return (fields.join('|') + "||").toStdString();
}
}  // namespace

CTavrinApp::CTavrinApp(CWorkspace& workspace, CAppServices services)
    : workspace_(workspace),
      services_(services),
      runDialog_([](QDialog& dialog) { return dialog.exec(); }) {}

CTavrinApp::~CTavrinApp() {
    CloseDocument();
}

bool CTavrinApp::InitInstance(const CAppCommandLine& commandLine) {
    QApplication::setOrganizationName(CAppSettings::kOrganization);
    QApplication::setApplicationName(CAppSettings::kApplication);
    AddCommands();
    CreateTemplates();
    mainFrame_ = std::make_unique<CMainFrame>(workspace_, commands_, services_.messages);
    mainFrame_->GetRankingPanel()->SetFileChooser(&services_.files);
    mainFrame_->SetFileChooser(&services_.files);
    workspace_.diagramLabels = true;
    mainFrame_->SetMatrixTemplate([this](CTavrinDoc& document) {
        return static_cast<CChildFrame*>(matrixTemplate.createFrame(document));
    });
    for (QAction* action : commands_.findChildren<QAction*>()) {
        mainFrame_->addAction(action);
    }
    UpdateRecentFiles();
    if (commandLine.file) {
        OpenDocumentFile(commandLine.file);
    } else {
        // The framework's way of starting without arguments: New, past its update handler.
        OpenDocumentFile(std::nullopt);
    }
    if (GetDocument() == nullptr) {
        return false;
    }
    if (commandLine.windowSize) {
        mainFrame_->resize(*commandLine.windowSize);
    }
    mainFrame_->show();
    mainFrame_->setWindowTitle("Sorvella");
    return true;
}

void CTavrinApp::CreateTemplates() {
    treemapTemplate.createFrame = [this](CTavrinDoc& document) -> QMdiSubWindow* {
        auto* tabs = new CTabWnd(
            workspace_,
            [this, &document](CTabWnd& parent) {
                return new CTavrinView(workspace_, document, mainFrame_.get(), parent);
            },
            nullptr);
        return new CTabFrameWnd(document, tabs);
    };
    matrixTemplate.createFrame = [this](CTavrinDoc& document) -> QMdiSubWindow* {
        return new CChildFrame(document, new CPermMatrixView(workspace_, document, mainFrame_.get(),
                                                             services_.files, services_.messages));
    };
}

void CTavrinApp::AddCommands() {
    const auto disabled = [] { return CCommandState{false, false}; };
    commands_.Add(
        cmd::kAppAbout, "&About Tavrin...", [this] { ShowAbout(); }, {},
        "Display program information, version number and copyright\nAbout");
    // New runs only at start-up; the menu item and the accelerator stay disabled.
    commands_.Add(
        cmd::kFileNew, "&New\tCtrl+N", [this] { OpenDocumentFile(std::nullopt); }, disabled,
        "Create a new document\nNew");
    commands_.Add(cmd::kFileSave, "&Save\tCtrl+S", {}, disabled, "Save the active document\nSave");
    commands_.Add(
        cmd::kFileOpen, "&Open...\tCtrl+O", [this] { OnFileOpen(); }, {},
        "Open an existing document\nOpen");
    commands_.Add(
        cmd::kOpenList, "Open a list", [this] { OnOpenList(); }, {}, "Open a list\nOpen a list");
    commands_.Add(
        cmd::kImportKestrix, "Import KESTRIX results", [this] { OnImportKestrix(); }, {},
        "Import KESTRIX results\nImport KESTRIX results");
    commands_.Add(
        cmd::kCompareClusterings, "Compare Two Clustering Results",
        [this] { OnCompareClusterings(); }, {},
        "Compare Two Clustering Results\nCompare Two Clustering Results");
    commands_.Add(
        cmd::kFilePrintSetup, "P&rint Setup...",
        [this] {
            QPrinter printer;
            QPageSetupDialog(&printer, mainFrame_.get()).exec();
        },
        {}, "Change the printer and printing options\nPrint Setup");
    commands_.Add(cmd::kFilePrint, "&Print...\tCtrl+P", {}, disabled,
                  "Print the active document\nPrint");
    commands_.Add(cmd::kFilePrintPreview, "Print Pre&view", {}, disabled,
                  "Display full pages\nPrint Preview");
    commands_.Add(
        cmd::kFileClose, "&Close", [this] { CloseDocument(); },
        [this] {
            return CCommandState{document_ != nullptr, false};
        },
        "Close the active document\nClose");
    commands_.Add(
        cmd::kAppExit, "E&xit", [this] { mainFrame_->close(); }, {},
        "Quit the application; prompts to save documents\nExit");
    for (int entry = 0; entry < CAppSettings::kRecentFileCount; ++entry) {
        commands_.Add(
            cmd::kFileMru1 + entry, QString(), [this, entry] { OpenRecentFile(entry); }, {},
            "Open this document");
    }
    commands_.Add(cmd::kEditUndo, "&Undo\tCtrl+Z", {}, disabled, "Undo the last action\nUndo");
    commands_.Add(cmd::kEditCut, "Cu&t\tCtrl+X", {}, disabled,
                  "Cut the selection and put it on the Clipboard\nCut");
    commands_.Add(cmd::kEditCopy, "&Copy\tCtrl+C", {}, disabled,
                  "Copy the selection and put it on the Clipboard\nCopy");
    commands_.Add(cmd::kEditPaste, "&Paste\tCtrl+V", {}, disabled,
                  "Insert Clipboard contents\nPaste");
}

void CTavrinApp::CloseDocument() {
    if (mainFrame_) {
        mainFrame_->CloseDocumentFrames();
    }
    document_.reset();
}

CTavrinDoc* CTavrinApp::OpenDocumentFile(const std::optional<std::string>& path) {
    // Documents are never modified, so closing never asks to save.
    CloseDocument();
    if (path && !CanOpenForReading(*path)) {
        services_.messages.ShowMessage(mainFrame_.get(), kCannotOpenFile);
        return nullptr;
    }
    auto document = std::make_unique<CTavrinDoc>();
    if (path) {
        document->SetPathName(*path);
    } else {
        document->SetTitle("Tavri" + std::to_string(++untitledCount_));
    }
    auto* frame = static_cast<CTabFrameWnd*>(treemapTemplate.createFrame(*document));
    if (frame == nullptr) {
        return nullptr;
    }
    document_ = std::move(document);
    mainFrame_->AddTreemapFrame(frame);
    if (path) {
        services_.settings.AddRecentFile(QString::fromStdString(*path));
        UpdateRecentFiles();
        mainFrame_->setWindowTitle(QString::fromStdString("Pellin - " + document_->GetTitle()));
    }
    return document_.get();
}

void CTavrinApp::OnFileOpen() {
    workspace_.clusterComparisonMode = 0;
    CFileRequest request{kOpenTitle, "txt", kOpenFilter, true};
    const auto paths = services_.files.ChooseOpenFiles(mainFrame_.get(), request);
    if (!paths || paths->empty()) {
        return;
    }
    OpenSetFiles(*paths);
}

void CTavrinApp::OpenSetFiles(const std::vector<std::string>& paths) {
    workspace_.clusterComparisonMode = 0;
    if (paths.empty() || !OpenImportDocument(paths.front())) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps).ImportSetFiles(paths);
}

bool CTavrinApp::OpenImportDocument(const std::string& path) {
    if (OpenDocumentFile(path) == nullptr) {
        return false;
    }
    if (mainFrame_->GetActiveDocument() == nullptr) {
        services_.messages.ShowMessage(mainFrame_.get(), kNoActiveDocument);
        return false;
    }
    return true;
}

std::optional<std::string> CTavrinApp::ChooseOneFile(QWidget* owner, const CFileRequest& request) {
    const auto paths = services_.files.ChooseOpenFiles(owner, request);
    if (!paths || paths->empty()) {
        return std::nullopt;
    }
    return paths->front();
}

void CTavrinApp::OnOpenList() {
    workspace_.clusterComparisonMode = 0;
    const auto path = ChooseOneFile(mainFrame_.get(), {kOpenListTitle, "txt", kOpenFilter, false});
    if (path) {
        OpenListFile(*path);
    }
}

void CTavrinApp::OpenListFile(const std::string& path) {
    workspace_.clusterComparisonMode = 0;
    if (!OpenImportDocument(path)) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps).ImportListFile(path);
}

void CTavrinApp::OnImportKestrix() {
    workspace_.clusterComparisonMode = 0;
    CImportResultsDlg dialog(mainFrame_.get(), [this](QWidget* owner,
                                                      const COpenFileRequest& request) {
        const CFileRequest asked{request.title.toStdString(), request.defaultSuffix.toStdString(),
                                 WindowsFilterOf(request.filter), false};
        return QString::fromStdString(ChooseOneFile(owner, asked).value_or(std::string()));
    });
    // Refused characters beep through the message service like every other beep.
    for (CNumericEdit* edit : dialog.findChildren<CNumericEdit*>()) {
        edit->SetBeep([this] { services_.messages.Beep(); });
    }
    if (runDialog_(dialog) != QDialog::Accepted) {
        return;
    }
    ImportKestrixResults(dialog.summaryPath, dialog.genePath, dialog.minGenes, dialog.maxPValue);
}

void CTavrinApp::ImportKestrixResults(const std::string& summaryPath, const std::string& genePath,
                                      int minGenes, double maxPValue) {
    workspace_.clusterComparisonMode = 0;
    // An empty summary path fails here too, with the message of an unreadable file.
    if (!OpenImportDocument(summaryPath)) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps)
        .ImportKestrix(mainFrame_->GetActiveDocument()->kestrix, summaryPath, genePath, minGenes,
                       maxPValue);
}

void CTavrinApp::OnCompareClusterings() {
    const auto first = ChooseOneFile(mainFrame_.get(),
                                     {kFirstClusteringTitle, "txt", kFirstClusteringFilter, false});
    if (!first || !BeginClusteringComparison(*first)) {
        return;
    }
    // Cancelled here, the previous sets and mode stay, behind the hidden overview.
    const auto second = ChooseOneFile(
        mainFrame_.get(), {kSecondClusteringTitle, "txt", kSecondClusteringFilter, false});
    if (second) {
        FinishClusteringComparison(*first, *second);
    }
}

bool CTavrinApp::BeginClusteringComparison(const std::string& firstPath) {
    if (!OpenImportDocument(firstPath)) {
        return false;
    }
    CWindowImportSteps(*mainFrame_).StartOfImport();
    return true;
}

void CTavrinApp::FinishClusteringComparison(const std::string& firstPath,
                                            const std::string& secondPath) {
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps).ImportClusterings(firstPath, secondPath);
}

void CTavrinApp::RunCommandLineImport(const CAppCommandLine& commandLine) {
    using Input = CAppCommandLine::Input;
    const std::vector<std::string>& files = commandLine.inputFiles;
    switch (commandLine.input) {
        case Input::kNone:
            break;
        case Input::kSets:
            OpenSetFiles(files);
            break;
        case Input::kList:
            OpenListFile(files.at(0));
            break;
        case Input::kKestrix:
            ImportKestrixResults(files.at(0), files.at(1), commandLine.minGenes,
                                 commandLine.maxPValue);
            break;
        case Input::kClusters:
            if (BeginClusteringComparison(files.at(0))) {
                FinishClusteringComparison(files.at(0), files.at(1));
            }
            break;
    }
}

void CTavrinApp::ShowAbout() {
    CAboutDlg(mainFrame_.get()).exec();
}

void CTavrinApp::UpdateRecentFiles() {
    const QStringList files = services_.settings.RecentFiles();
    for (int entry = 0; entry < CAppSettings::kRecentFileCount; ++entry) {
        QAction* action = commands_.Action(cmd::kFileMru1 + entry);
        const bool used = entry < files.size();
        action->setVisible(used);
        if (used) {
            action->setText(QString("&%1 %2").arg(entry + 1).arg(files[entry]));
        }
    }
}

void CTavrinApp::OpenRecentFile(int entry) {
    const QStringList files = services_.settings.RecentFiles();
    if (entry < files.size()) {
        OpenDocumentFile(files[entry].toStdString());
    }
}
