#include "gui/app/TavrinApp.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <variant>

#include <QApplication>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStringList>

#include "core/attributes/AttributeTableReader.h"
#include "core/import/BinaryInput.h"
#include "core/import/GeneSetCollection.h"
#include "core/import/Importer.h"
#include "core/import/LineReader.h"
#include "core/import/SetFile.h"
#include "core/model/Session.h"
#include "core/model/Set.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentBackground.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/WindowImportSteps.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/FileDropTarget.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/import/AttributeLoadDlg.h"
#include "gui/import/GeneSetPickerDlg.h"
#include "gui/import/ImportResultsDlg.h"
#include "gui/import/NumericEdit.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/stats/EnrichmentDlg.h"
#include "gui/treemap/TavrinView.h"
#include "qt/AppSettings.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/SessionFile.h"

namespace {
constexpr const char* kCannotOpenFile =
    "File cannot be opened.\n\nIf you are opening an Excel file, please make sure that it is not "
    "being used in Excel.";
constexpr const char* kFrameTitle = "Pellin";
constexpr const char* kNoActiveDocument = "Cannot open the file.";
constexpr const char* kOpenTitle = "Select sets to explore";
constexpr const char* kOpenFilter =
    "All Supported Files (*.txt;*.csv;*.exp;*.xls)|*.txt;*.csv;*.exp;*.xls|Tab-Delimited Text "
    "(*.txt)|*.txt|CSV (Comma delimited) (*.csv)|*.csv|Expression Files (*.exp)|*.exp|Excel "
    "Files (*.xls)|*.xls|All Files (*.*)|*.*||";

constexpr const char* kOpenListTitle = "Open a data file to explore";
constexpr const char* kOpenGeneSetsTitle = "Open a gene-set collection";
constexpr const char* kGeneSetsFilter =
    "Gene-Set Collections (*.gmt;*.gmx;*.gmt.gz;*.gmx.gz)|*.gmt;*.gmx;*.gmt.gz;*.gmx.gz|All Files "
    "(*.*)|*.*||";
constexpr const char* kAttributesTitle = "Load Element Attributes";
constexpr const char* kAttributesFilter =
    "Tables (*.csv;*.tsv;*.txt;*.csv.gz;*.tsv.gz;*.txt.gz)|*.csv;*.tsv;*.txt;*.csv.gz;*.tsv.gz;"
    "*.txt.gz|All Files (*.*)|*.*||";
constexpr const char* kNoElementsForAttributes =
    "Load some sets first: attributes are joined to the loaded elements by name.";
constexpr const char* kSessionFilter = "Tavrin Sessions (*.tavrin)|*.tavrin|All Files (*.*)|*.*||";
constexpr const char* kNothingToSave = "There is no session to save: load some sets first.";

// "a, b, c" of at most a few names, then the number of the others.
std::string FewNames(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 5;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > kShown)
        text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

constexpr const char* kFirstClusteringTitle = "First Clustering Result File";
constexpr const char* kFirstClusteringFilter =
    "First Clustering Result File (*.dat;*.txt)|*.dat;*.txt||";
constexpr const char* kSecondClusteringTitle = "Second Clustering File";
constexpr const char* kSecondClusteringFilter =
    "Second Clustering File (*.dat;*.txt)|*.dat;*.txt||";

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
      signals_(workspace),
      runDialog_([](QDialog& dialog) { return dialog.exec(); }) {}

CTavrinApp::~CTavrinApp() {
    CloseDocument();
}

// The enrichment offers the collections the sets came from and remembers those it used.
void CTavrinApp::ConnectEnrichment() {
    CEnrichmentController& enrichment = mainFrame_->Enrichment();
    enrichment.SetSettingsStore(&services_.settings);
    enrichment.SetLoadedCollections([this] {
        return lastImport_ && lastImport_->kind == CImportRecord::Kind::kGeneSets
                   ? lastImport_->paths
                   : std::vector<std::string>{};
    });
    enrichment.SetDialogRunner(
        [this](CEnrichmentDlg& dialog) { return runDialog_(dialog) == QDialog::Accepted; });
}

bool CTavrinApp::InitInstance(const CAppCommandLine& commandLine) {
    QApplication::setOrganizationName(CAppSettings::kOrganization);
    QApplication::setApplicationName(CAppSettings::kApplication);
    HandleCommands();
    CreateTemplates();
    mainFrame_ = std::make_unique<CMainFrame>(workspace_, actions_, signals_, services_.messages);
    mainFrame_->GetRankingPanel()->SetFileChooser(&services_.files);
    mainFrame_->SetFileChooser(&services_.files);
    ConnectEnrichment();
    workspace_.SetDiagramLabels(true);
    mainFrame_->SetMatrixTemplate([this](CTavrinDoc& document) {
        return static_cast<CChildFrame*>(matrixTemplate.createFrame(document));
    });
    actions_.AddAllTo(*mainFrame_);
    new CFileDropTarget(*mainFrame_,
                        [this](const std::vector<std::string>& paths) { OpenDroppedFiles(paths); });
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

// New runs only at start-up, and Save, Print, Print Preview, Undo, Cut, Copy and Paste have
// nothing to do: without handlers their menu items and accelerators stay disabled.
void CTavrinApp::HandleCommands() {
    CAppActions& a = actions_;
    a.Handle(a.appAbout, [this] { ShowAbout(); });
    a.Handle(a.fileOpen, [this] { OnFileOpen(); });
    a.Handle(a.openGeneSets, [this] { OnOpenGeneSets(); });
    a.Handle(a.openList, [this] { OnOpenList(); });
    a.Handle(a.importKestrix, [this] { OnImportKestrix(); });
    a.Handle(a.compareClusterings, [this] { OnCompareClusterings(); });
    a.Handle(a.loadAttributes, [this] { OnLoadAttributes(); });
    a.Handle(a.saveSession, [this] { OnSaveSession(); });
    a.Handle(a.openSession, [this] { OnOpenSession(); });
    a.Handle(a.filePrintSetup, [this] {
        QPrinter printer;
        QPageSetupDialog(&printer, mainFrame_.get()).exec();
    });
    a.Handle(a.fileClose, [this] { CloseDocument(); });
    a.Handle(a.appExit, [this] { mainFrame_->close(); });
    for (int entry = 0; entry < CAppActions::kRecentFileCount; ++entry) {
        a.Handle(a.recentFiles[static_cast<std::size_t>(entry)],
                 [this, entry] { OpenRecentFile(entry); });
    }
    a.saveSession->setEnabled(false);
    a.fileClose->setEnabled(false);
}

void CTavrinApp::SetLastImport(std::optional<CImportRecord> record) {
    lastImport_ = std::move(record);
    actions_.saveSession->setEnabled(lastImport_.has_value());
}

void CTavrinApp::CloseDocument() {
    if (mainFrame_) {
        mainFrame_->CloseDocumentFrames();
        // The caption named the closed document; only the frame's own title remains.
        if (document_) {
            mainFrame_->setWindowTitle(kFrameTitle);
        }
    }
    document_.reset();
    actions_.fileClose->setEnabled(false);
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
    actions_.fileClose->setEnabled(true);
    mainFrame_->AddTreemapFrame(frame);
    if (path) {
        mainFrame_->setWindowTitle(QString(kFrameTitle) + " - " +
                                   QString::fromStdString(document_->GetTitle()));
    }
    return document_.get();
}

void CTavrinApp::OnFileOpen() {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    CFileRequest request{kOpenTitle, "txt", kOpenFilter, true};
    const auto paths = services_.files.ChooseOpenFiles(mainFrame_.get(), request);
    if (!paths || paths->empty()) {
        return;
    }
    OpenSetFiles(*paths);
}

void CTavrinApp::OpenSetFiles(const std::vector<std::string>& paths) {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    if (paths.empty() || RefuseBinaryInput(paths) || !OpenImportDocument(paths.front())) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps).ImportSetFiles(paths);
    RememberImport(CImportRecord::Of(CImportRecord::Kind::kSetFiles, paths));
}

bool CTavrinApp::RefuseBinaryInput(const std::vector<std::string>& paths) {
    const auto refused = RefusedInputMessage(paths);
    if (refused) {
        services_.messages.ShowMessage(mainFrame_.get(), *refused);
    }
    return refused.has_value();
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
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    const auto path = ChooseOneFile(mainFrame_.get(), {kOpenListTitle, "txt", kOpenFilter, false});
    if (path) {
        OpenListFile(*path);
    }
}

void CTavrinApp::OpenListFile(const std::string& path) {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    if (RefuseBinaryInput({path}) || !OpenImportDocument(path)) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps).ImportListFile(path);
    RememberImport(CImportRecord::Of(CImportRecord::Kind::kList, {path}));
}

void CTavrinApp::OnOpenGeneSets() {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    const auto path =
        ChooseOneFile(mainFrame_.get(), {kOpenGeneSetsTitle, "gmt", kGeneSetsFilter, false});
    if (path) {
        OpenGeneSetFile(*path);
    }
}

void CTavrinApp::OpenGeneSetFile(const std::string& path) {
    OpenGeneSetFiles({path});
}

void CTavrinApp::OpenGeneSetFiles(const std::vector<std::string>& paths) {
    const auto collection = ReadGeneSets(paths);
    if (!collection) {
        return;
    }
    if (collection->sets.empty()) {
        services_.messages.ShowMessage(
            mainFrame_.get(),
            FewNames(paths) + (paths.size() == 1 ? " holds" : " hold") + " no gene set.");
        return;
    }
    std::vector<int> picked(collection->sets.size());
    for (std::size_t i = 0; i < picked.size(); ++i)
        picked[i] = static_cast<int>(i);
    if (collection->sets.size() > static_cast<std::size_t>(kMaxSets)) {
        CGeneSetPickerDlg picker(*collection, kMaxSets, mainFrame_.get());
        picker.SetBeep([this] { services_.messages.Beep(); });
        if (runDialog_(picker) != QDialog::Accepted) {
            return;
        }
        picked = picker.PickedIndices();
    }
    LoadGeneSets(paths, *collection, picked);
}

void CTavrinApp::PickGeneSets(const std::vector<std::string>& paths, const CGeneSetFilter& filter) {
    const auto collection = ReadGeneSets(paths);
    if (!collection) {
        return;
    }
    const CGeneSetPick pick = collection->Pick(filter, kMaxSets);
    if (pick.indices.empty()) {
        services_.messages.ShowMessage(mainFrame_.get(), "No gene set matches the pick.");
        return;
    }
    if (pick.leftOut > 0) {
        services_.messages.ShowMessage(mainFrame_.get(),
                                       std::to_string(pick.leftOut) +
                                           " matching sets are left out; only the first " +
                                           std::to_string(kMaxSets) + " are loaded.");
    }
    LoadGeneSets(paths, *collection, pick.indices);
}

std::optional<CGeneSetCollection> CTavrinApp::ReadGeneSets(const std::vector<std::string>& paths) {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    if (RefuseBinaryInput(paths)) {
        return std::nullopt;
    }
    std::string failed;
    auto collection = CGeneSetCollection::ReadAll(paths, failed);
    if (!collection) {
        services_.messages.ShowMessage(mainFrame_.get(), kCannotOpenFile);
    }
    return collection;
}

void CTavrinApp::LoadGeneSets(const std::vector<std::string>& paths,
                              const CGeneSetCollection& collection,
                              const std::vector<int>& picked) {
    if (picked.empty() || !OpenImportDocument(paths.front())) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps).ImportGeneSets(collection, picked);
    CImportRecord record = CImportRecord::Of(CImportRecord::Kind::kGeneSets, paths);
    for (const int index : picked)
        record.pickedSets.push_back(collection.sets[static_cast<std::size_t>(index)].name);
    RememberImport(std::move(record));
}

void CTavrinApp::OpenDroppedFiles(const std::vector<std::string>& paths) {
    // Read as a set file, a collection would become one set of its names.
    const bool allCollections =
        !paths.empty() && std::all_of(paths.begin(), paths.end(), [](const std::string& path) {
            return CGeneSetCollection::IsCollectionPath(path);
        });
    if (allCollections) {
        OpenGeneSetFiles(paths);
    } else {
        OpenSetFiles(paths);
    }
}

void CTavrinApp::OnImportKestrix() {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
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
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    // An empty summary path fails here too, with the message of an unreadable file.
    if (RefuseBinaryInput({summaryPath, genePath}) || !OpenImportDocument(summaryPath)) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps)
        .ImportKestrix(mainFrame_->GetActiveDocument()->kestrix, summaryPath, genePath, minGenes,
                       maxPValue);
    CImportRecord record =
        CImportRecord::Of(CImportRecord::Kind::kKestrix, {summaryPath, genePath});
    record.minGenes = minGenes;
    record.maxPValue = maxPValue;
    RememberImport(std::move(record));
}

void CTavrinApp::OnLoadAttributes() {
    if (workspace_.collection.GetCount() == 0) {
        services_.messages.ShowMessage(mainFrame_.get(), kNoElementsForAttributes);
        return;
    }
    const auto path =
        ChooseOneFile(mainFrame_.get(), {kAttributesTitle, "csv", kAttributesFilter, false});
    if (!path) {
        return;
    }
    // The header offers the key columns; a table that cannot be read says why at once.
    auto read = ReadDelimitedTable(*path);
    if (const auto* error = std::get_if<std::string>(&read)) {
        services_.messages.ShowMessage(mainFrame_.get(), *error);
        return;
    }
    CAttributeLoadDlg dialog(mainFrame_.get(), *path, std::get<CDelimitedTable>(read).header);
    if (runDialog_(dialog) != QDialog::Accepted) {
        return;
    }
    auto loaded =
        workspace_.attributes.Load(dialog.Choice(), DistinctLoadedElements(workspace_.collection));
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        services_.messages.ShowMessage(mainFrame_.get(), *error);
        return;
    }
    services_.messages.ShowMessage(
        mainFrame_.get(),
        BaseNameOfPath(*path) + ": " + std::get<CAttributeLoadReport>(loaded).Message());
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
    if (RefuseBinaryInput({firstPath}) || !OpenImportDocument(firstPath)) {
        return false;
    }
    CWindowImportSteps(*mainFrame_).StartOfImport();
    return true;
}

void CTavrinApp::FinishClusteringComparison(const std::string& firstPath,
                                            const std::string& secondPath) {
    // Refused here, the comparison stops as when its second dialog is cancelled.
    if (RefuseBinaryInput({secondPath})) {
        return;
    }
    CWindowImportSteps steps(*mainFrame_);
    CImporter(workspace_, steps).ImportClusterings(firstPath, secondPath);
    RememberImport(CImportRecord::Of(CImportRecord::Kind::kClusterings, {firstPath, secondPath}));
}

void CTavrinApp::RunCommandLineImport(const CAppCommandLine& commandLine) {
    using Input = CAppCommandLine::Input;
    using Kind = CImportRecord::Kind;
    const std::vector<std::string>& files = commandLine.inputFiles;
    switch (commandLine.input) {
        case Input::kNone:
            if (commandLine.filesToOpen && !commandLine.filesToOpen->empty()) {
                OpenDroppedFiles(*commandLine.filesToOpen);
            }
            break;
        case Input::kSets:
            RunImport(CImportRecord::Of(Kind::kSetFiles, files));
            break;
        case Input::kList:
            RunImport(CImportRecord::Of(Kind::kList, files));
            break;
        case Input::kKestrix: {
            CImportRecord record = CImportRecord::Of(Kind::kKestrix, files);
            record.minGenes = commandLine.minGenes;
            record.maxPValue = commandLine.maxPValue;
            RunImport(record);
            break;
        }
        case Input::kClusters:
            RunImport(CImportRecord::Of(Kind::kClusterings, files));
            break;
        case Input::kGeneSets:
            if (files.size() == 1 && !commandLine.geneSetFilterGiven) {
                OpenGeneSetFile(files.front());
            } else {
                PickGeneSets(files, commandLine.geneSetFilter);
            }
            break;
        case Input::kSession:
            OpenSession(files.at(0));
            break;
    }
}

void CTavrinApp::ShowAbout() {
    CAboutDlg(mainFrame_.get()).exec();
}

void CTavrinApp::UpdateRecentFiles() {
    const QStringList entries = services_.settings.RecentImports();
    for (int entry = 0; entry < CAppSettings::kRecentFileCount; ++entry) {
        QAction* action = actions_.recentFiles[static_cast<std::size_t>(entry)];
        std::string error;
        const auto record = entry < entries.size()
                                ? ImportRecordFromJson(entries[entry].toStdString(), error)
                                : std::nullopt;
        action->setVisible(record.has_value());
        if (record) {
            action->setText(
                QString("&%1 %2").arg(entry + 1).arg(QString::fromStdString(record->Title())));
            action->setStatusTip(QString::fromStdString(FewNames(record->paths)));
        }
    }
}

void CTavrinApp::OpenRecentFile(int entry) {
    const QStringList entries = services_.settings.RecentImports();
    std::string error;
    const auto record = entry < entries.size()
                            ? ImportRecordFromJson(entries[entry].toStdString(), error)
                            : std::nullopt;
    if (!record) {
        return;
    }
    const std::vector<std::string> gone = UnreadableInputs(*record);
    if (!gone.empty()) {
        services_.messages.ShowMessage(mainFrame_.get(),
                                       std::string(kCannotOpenFile) + "\n\n" + gone.front());
        return;
    }
    RunImport(*record);
}

void CTavrinApp::RememberImport(CImportRecord record) {
    // Loaded attribute tables stay and join the new elements.
    if (!workspace_.attributes.Empty()) {
        workspace_.attributes.Rebind(DistinctLoadedElements(workspace_.collection));
    }
    SetLastImport(CImportRecord::WithAbsolutePaths(std::move(record)));
    services_.settings.AddRecentImport(QString::fromStdString(ImportRecordToJson(*lastImport_)));
    UpdateRecentFiles();
}

std::vector<std::string> CTavrinApp::UnreadableInputs(const CImportRecord& record) {
    std::vector<std::string> unreadable;
    for (const std::string& path : record.paths) {
        if (!CanOpenForReading(path)) {
            unreadable.push_back(path);
        }
    }
    return unreadable;
}

void CTavrinApp::RunImport(const CImportRecord& record) {
    using Kind = CImportRecord::Kind;
    const std::vector<std::string>& paths = record.paths;
    switch (record.kind) {
        case Kind::kSetFiles:
            OpenSetFiles(paths);
            break;
        case Kind::kList:
            OpenListFile(paths.at(0));
            break;
        case Kind::kKestrix:
            ImportKestrixResults(paths.at(0), paths.at(1), record.minGenes, record.maxPValue);
            break;
        case Kind::kClusterings:
            if (BeginClusteringComparison(paths.at(0))) {
                FinishClusteringComparison(paths.at(0), paths.at(1));
            }
            break;
        case Kind::kGeneSets: {
            const auto collection = ReadGeneSets(paths);
            if (!collection) {
                return;
            }
            std::vector<std::string> missing;
            const CGeneSetPick pick = collection->PickNames(record.pickedSets, missing);
            if (!missing.empty()) {
                services_.messages.ShowMessage(mainFrame_.get(),
                                               paths.at(0) + " no longer holds the sets " +
                                                   FewNames(missing) + "; the others are loaded.");
            }
            LoadGeneSets(paths, *collection, pick.indices);
            break;
        }
    }
}

void CTavrinApp::OnSaveSession() {
    if (!lastImport_) {
        services_.messages.ShowMessage(mainFrame_.get(), kNothingToSave);
        return;
    }
    // Named after the first input, as the document is.
    const std::string proposedName =
        lastImport_->paths.empty()
            ? std::string()
            : std::filesystem::path(lastImport_->paths.front()).stem().string();
    const auto path = services_.files.ChooseSaveFile(
        mainFrame_.get(), {"Save Session", "tavrin", kSessionFilter, false, proposedName});
    if (path) {
        SaveSession(*path);
    }
}

bool CTavrinApp::SaveSession(const std::string& path) {
    if (!lastImport_) {
        services_.messages.ShowMessage(mainFrame_.get(), kNothingToSave);
        return false;
    }
    CSession session = CaptureSession(workspace_, *lastImport_);
    const CSetSelectionFormView* selection = mainFrame_->GetSelectionPanel();
    session.diagramKind = selection->GetDiagramKind();
    for (const int set : selection->DiagramSets()) {
        if (const CSet* diagramSet = workspace_.collection.GetSet(set)) {
            session.diagramSets.push_back(diagramSet->name);
        }
    }
    std::string error;
    if (!WriteSessionFile(path, session, error)) {
        services_.messages.ShowMessage(mainFrame_.get(), error);
        return false;
    }
    return true;
}

void CTavrinApp::OnOpenSession() {
    const auto path = ChooseOneFile(mainFrame_.get(), {"Open Session", "tavrin", kSessionFilter});
    if (path) {
        OpenSession(*path);
    }
}

bool CTavrinApp::OpenSession(const std::string& path) {
    std::string error;
    auto session = ReadSessionFile(path, error);
    if (!session) {
        services_.messages.ShowMessage(mainFrame_.get(), error);
        return false;
    }
    CImportRecord& record = session->import;
    const std::vector<std::string> gone = UnreadableInputs(record);
    if (!gone.empty()) {
        const bool someLeft =
            record.kind == CImportRecord::Kind::kSetFiles && gone.size() < record.paths.size();
        services_.messages.ShowMessage(mainFrame_.get(),
                                       "The session's input files " + FewNames(gone) +
                                           " are missing or cannot be read; " +
                                           (someLeft ? "the session is loaded without them."
                                                     : "the session cannot be loaded."));
        if (!someLeft) {
            return false;
        }
        std::erase_if(record.paths, [&gone](const std::string& p) {
            return std::find(gone.begin(), gone.end(), p) != gone.end();
        });
    }
    SetLastImport(std::nullopt);
    RunImport(record);
    if (!lastImport_ || workspace_.collection.GetCount() == 0) {
        return false;
    }
    const std::vector<std::string> missing = ApplySession(workspace_, *session);
    ShowAppliedSession(*session);
    if (!missing.empty()) {
        services_.messages.ShowMessage(mainFrame_.get(),
                                       "The session's sets " + FewNames(missing) +
                                           " are no longer in its input; the others are shown "
                                           "as saved.");
    }
    return true;
}

void CTavrinApp::ShowAppliedSession(const CSession& session) {
    CTavrinDoc* document = mainFrame_->GetActiveDocument();
    if (document == nullptr) {
        return;
    }
    // The shape came with its announcement.
    mainFrame_->SetsReordered(ReorderedBy::kSession);
    CSetSelectionFormView* selection = mainFrame_->GetSelectionPanel();
    if (session.filterThreshold > 0 || session.filterMode != FilterMode::Hide) {
        selection->RestoreFilter(session.filterThreshold, session.filterMode);
    }
    std::vector<int> diagram = SetPositionsByName(workspace_, session.diagramSets);
    std::erase(diagram, -1);
    diagram.resize(3, -1);
    selection->SetDiagramKind(session.diagramKind);
    selection->SetDiagramGroup(diagram[0], diagram[1], diagram[2]);
}
