/*
 * Builds the main window and the command objects over one shared workspace and wires menu actions,
 * file drops and dialogs to them. The objects are handed references to one another, so
 * InitInstance creates them in order of need and connects the commands only when all exist. A menu
 * action then goes straight to the object that carries it out, while a recent entry passes through
 * the recent imports to the import commands. RunCommandLineImport uses the same objects and must
 * come after InitInstance has made them.
 */
#include "gui/app/TavrinApp.h"

#include "gui/matrix/PermMatrixView.h"

#include <QApplication>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPrinter>

#include "core/model/Workspace.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/AttributeCommands.h"
#include "gui/app/DocumentWindows.h"
#include "gui/app/ImportCommands.h"
#include "gui/app/RecentImports.h"
#include "gui/app/SessionCommands.h"
#include "gui/frames/FileDropTarget.h"
#include "gui/frames/MainFrame.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/stats/EnrichmentDlg.h"
#include "qt/AppSettings.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"

CTavrinApp::CTavrinApp(CWorkspace& workspace, CAppServices services)
    : workspace_(workspace),
      services_(services),
      signals_(workspace),
      runDialog_([](QDialog& dialog) { return dialog.exec(); }) {}

// Defaulted here, where the included headers give the complete types that the smart pointers need
// to delete their objects.
CTavrinApp::~CTavrinApp() = default;

CTavrinDoc* CTavrinApp::GetDocument() const {
    // Can be asked before InitInstance has made the document windows; the answer is then null.
    return documents_ ? documents_->GetDocument() : nullptr;
}

// The enrichment offers the collections the sets came from and remembers those it used.
void CTavrinApp::ConnectEnrichment() {
    CEnrichmentController& enrichment = mainFrame_->Enrichment();
    enrichment.SetSettingsStore(&services_.settings);
    mainFrame_->SetSettingsStore(&services_.settings);
    // The lambda looks up runDialog_ at each call instead of copying it, so a runner assigned to
    // the member later is used here too.
    mainFrame_->SetDialogRunner([this](QDialog& dialog) { return runDialog_(dialog); });
    // Asked anew at each call, so the answer follows the latest import. After an import of another
    // kind, or before the first one, the list is empty.
    enrichment.SetLoadedCollections([this] {
        return recent_->Last() && recent_->Last()->kind == CImportRecord::Kind::kGeneSets
                   ? recent_->Last()->paths
                   : std::vector<std::string>{};
    });
    enrichment.SetDialogRunner(
        [this](CEnrichmentDlg& dialog) { return runDialog_(dialog) == QDialog::Accepted; });
}

bool CTavrinApp::InitInstance(const CAppCommandLine& commandLine) {
    QApplication::setOrganizationName(CAppSettings::kOrganization);
    QApplication::setApplicationName(CAppSettings::kApplication);
    mainFrame_ = std::make_unique<CMainFrame>(workspace_, actions_, signals_, services_.messages);
    CMainFrame& frame = *mainFrame_;
    frame.GetRankingPanel()->SetFileChooser(&services_.files);
    frame.SetFileChooser(&services_.files);
    documents_ = std::make_unique<CDocumentWindows>(workspace_, frame, actions_, services_.files,
                                                    services_.messages);
    recent_ =
        std::make_unique<CRecentImports>(services_.settings, actions_, services_.messages, frame);
    // Takes the document windows and recent imports by reference, so both must exist by now. It
    // also keeps a reference to runDialog_ itself, which has to stay in place as long as the
    // import commands do.
    imports_ = std::make_unique<CImportCommands>(
        workspace_, frame, services_.files, services_.messages, *documents_, *recent_, runDialog_);
    // A screenshot path on the command line means nobody is there to answer the gene-set picker.
    imports_->SetUnattended(!commandLine.screenshot.empty());
    sessions_ = std::make_unique<CSessionCommands>(workspace_, frame, services_.files,
                                                   services_.messages, *recent_, *imports_);
    attributes_ = std::make_unique<CAttributeCommands>(workspace_, frame, services_.files,
                                                       services_.messages, runDialog_);
    // Dereferences the import and session commands at once to capture references to them, so it
    // cannot move above their creation.
    HandleCommands();
    ConnectEnrichment();
    workspace_.SetDiagramLabels(true);
    actions_.AddAllTo(frame);
    new CFileDropTarget(frame, [this](const std::vector<std::string>& paths) {
        imports_->OpenDroppedFiles(paths);
    });
    // Constructing CRecentImports does not fill the menu; without this call the saved entries
    // would not show until an import is remembered.
    recent_->UpdateEntries();
    // Without a file, the framework's way of starting: New, past its disabled command.
    if (documents_->OpenDocumentFile(commandLine.file) == nullptr) {
        // Leaves before show(), so a start without a document does not bring up the window here.
        return false;
    }
    if (commandLine.windowSize) {
        frame.resize(*commandLine.windowSize);
    }
    frame.show();
    frame.setWindowTitle("Sorvella");
    return true;
}

// New runs only at start-up, and Save, Print, Print Preview, Undo, Cut, Copy and Paste have
// nothing to do: without handlers their menu items and accelerators stay disabled.
void CTavrinApp::HandleCommands() {
    CAppActions& a = actions_;
    CImportCommands& imports = *imports_;
    CSessionCommands& sessions = *sessions_;
    a.Handle(a.appAbout, [this] { CAboutDlg(mainFrame_.get()).exec(); });
    a.Handle(a.fileOpen, [&imports] { imports.OnFileOpen(); });
    a.Handle(a.openGeneSets, [&imports] { imports.OnOpenGeneSets(); });
    a.Handle(a.openList, [&imports] { imports.OnOpenList(); });
    a.Handle(a.importKestrix, [&imports] { imports.OnImportKestrix(); });
    a.Handle(a.compareClusterings, [&imports] { imports.OnCompareClusterings(); });
    a.Handle(a.loadAttributes, [this] { attributes_->OnLoadAttributes(); });
    a.Handle(a.saveSession, [&sessions] { sessions.OnSaveSession(); });
    a.Handle(a.openSession, [&sessions] { sessions.OnOpenSession(); });
    a.Handle(a.filePrintSetup, [this] {
        QPrinter printer;
        QPageSetupDialog(&printer, mainFrame_.get()).exec();
    });
    a.Handle(a.fileClose, [this] { documents_->CloseDocument(); });
    a.Handle(a.appExit, [this] { mainFrame_->close(); });
    for (int entry = 0; entry < CAppActions::kRecentFileCount; ++entry) {
        // The entry number is captured by value, as the loop variable is gone when the action
        // fires. EntryToRun gives nothing for an entry that cannot be read, and the click then
        // runs no import.
        a.Handle(a.recentFiles[static_cast<std::size_t>(entry)], [this, entry] {
            if (const auto record = recent_->EntryToRun(entry)) {
                imports_->RunImport(*record);
            }
        });
    }
    // What they act on is not there yet.
    a.saveSession->setEnabled(recent_->Last().has_value());
    // Set once the actions have their handlers. InitInstance opens its document only later, so
    // there is none at this point and Close starts disabled.
    a.fileClose->setEnabled(GetDocument() != nullptr);
}

void CTavrinApp::RunCommandLineImport(const CAppCommandLine& commandLine) {
    if (commandLine.input == CAppCommandLine::Input::kSession) {
        // Takes the first input file as the session, so the list must not be empty for this kind
        // of input.
        sessions_->OpenSession(commandLine.inputFiles.at(0));
    } else {
        imports_->RunCommandLine(commandLine);
    }
    // The matrix window shows the intersections and counts the line asked for.
    if (CPermMatrixView* view = mainFrame_->GetMatrixFrame() != nullptr
                                    ? mainFrame_->GetMatrixFrame()->GetActiveView()
                                    : nullptr) {
        // With a view open, the count mode and the narrowing go through it and only the background
        // size is set on the matrix directly; without one, all options are applied to the matrix.
        // Both come after the import, so they act on the sets it loaded.
        workspace_.matrix.SetBackgroundSize(commandLine.intersections.background);
        view->SetCountMode(commandLine.intersections.countMode);
        view->SetNarrowing(commandLine.intersections.narrowing);
    } else {
        ApplyIntersectionOptions(workspace_.matrix, commandLine.intersections);
    }
}
