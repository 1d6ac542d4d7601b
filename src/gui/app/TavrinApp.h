#pragma once

#include <functional>
#include <memory>

#include "gui/app/AppActions.h"
#include "gui/app/CommandLine.h"
#include "gui/app/WorkspaceSignals.h"

class CAppSettings;
class CDocumentWindows;
class CFileChooser;
class CImportCommands;
class CMainFrame;
class CMessageService;
class CRecentImports;
class CSessionCommands;
class CAttributeCommands;
class CTavrinDoc;
class CWorkspace;
class QDialog;

// The services the commands call instead of Qt's statics, so tests can script them.
struct CAppServices {
    CFileChooser& files;
    CMessageService& messages;
    CAppSettings& settings;
};

// The application: creates the main window and the parts that do the work (the document
// and its windows, the imports, the recent imports, the sessions), hands the commands to
// them and starts as the command line asks. The QApplication is made by the caller.
class CTavrinApp {
public:
    CTavrinApp(CWorkspace& workspace, CAppServices services);
    ~CTavrinApp();
    CTavrinApp(const CTavrinApp&) = delete;
    CTavrinApp& operator=(const CTavrinApp&) = delete;

    // Builds the main window and opens the first document; false means quit at once.
    bool InitInstance(const CAppCommandLine& commandLine);
    // Runs the import named on the command line with its files as the dialogs' answers.
    void RunCommandLineImport(const CAppCommandLine& commandLine);

    // Runs a modal dialog to its end and returns its result code. Tests replace it to
    // drive the real dialog instead of waiting for a person.
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

    // The parts exist from InitInstance on.
    CMainFrame* GetMainFrame() const { return mainFrame_.get(); }
    CTavrinDoc* GetDocument() const;
    CDocumentWindows& Documents() { return *documents_; }
    CImportCommands& Imports() { return *imports_; }
    CSessionCommands& Sessions() { return *sessions_; }
    CAppActions& Actions() { return actions_; }

private:
    void HandleCommands();
    void ConnectEnrichment();

    CWorkspace& workspace_;
    CAppServices services_;
    CAppActions actions_;
    CWorkspaceSignals signals_;
    DialogRunner runDialog_;
    std::unique_ptr<CMainFrame> mainFrame_;
    // Made after the main frame, so they go before it.
    std::unique_ptr<CDocumentWindows> documents_;
    std::unique_ptr<CRecentImports> recent_;
    std::unique_ptr<CImportCommands> imports_;
    std::unique_ptr<CSessionCommands> sessions_;
    std::unique_ptr<CAttributeCommands> attributes_;
};
