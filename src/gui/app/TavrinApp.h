#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/import/ImportRecord.h"
#include "gui/app/AppActions.h"
#include "gui/app/CommandLine.h"
#include "gui/app/DocTemplate.h"
#include "gui/app/WorkspaceSignals.h"

class CAppSettings;
class CGeneSetCollection;
struct CSession;
class CFileChooser;
struct CFileRequest;
class CMainFrame;
class CMessageService;
class CTavrinDoc;
class CWorkspace;
class QDialog;
class QWidget;

// The services the commands call instead of Qt's statics, so tests can script them.
struct CAppServices {
    CFileChooser& files;
    CMessageService& messages;
    CAppSettings& settings;
};

// The application: start-up, the document templates, the file and import commands, the
// one document at a time and the About box. The QApplication is made by the caller.
class CTavrinApp {
public:
    CTavrinApp(CWorkspace& workspace, CAppServices services);
    ~CTavrinApp();
    CTavrinApp(const CTavrinApp&) = delete;
    CTavrinApp& operator=(const CTavrinApp&) = delete;

    // Builds the main window and processes the command line; false means quit at once.
    bool InitInstance(const CAppCommandLine& commandLine);
    // Closes the current document and opens a new one, titled after the file when a path
    // is given (the file is only tested for reading). Returns the new document or null.
    CTavrinDoc* OpenDocumentFile(const std::optional<std::string>& path);

    // Runs a modal dialog to its end and returns its result code. Tests replace it to
    // drive the real dialog instead of waiting for a person.
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

    // The Open command; OpenSetFiles is its part after the file dialog.
    void OnFileOpen();
    void OpenSetFiles(const std::vector<std::string>& paths);

    // "Open a list"; OpenListFile is its part after the file dialog.
    void OnOpenList();
    void OpenListFile(const std::string& path);

    // "Open a gene-set collection"; OpenGeneSetFile is its part after the file dialog: a
    // collection of more than 128 sets opens the picker, a smaller one loads whole.
    void OnOpenGeneSets();
    void OpenGeneSetFile(const std::string& path);
    // The same for several collections read as one, in the order given.
    void OpenGeneSetFiles(const std::vector<std::string>& paths);
    // The sets of the collections that the filter picks, the first 128 in file order, as
    // tavrin-cli --gmt loads them; tells how many matching sets were left out.
    void PickGeneSets(const std::vector<std::string>& paths, const CGeneSetFilter& filter);

    // Files dropped on the main window or named after --open: gene-set collections only
    // open as with OpenGeneSetFiles, anything else as set files with the Open command.
    void OpenDroppedFiles(const std::vector<std::string>& paths);

    // "Import KESTRIX results"; ImportKestrixResults is its part after the dialog.
    void OnImportKestrix();
    void ImportKestrixResults(const std::string& summaryPath, const std::string& genePath,
                              int minGenes, double maxPValue);

    // "Compare Two Clustering Results". Its second file is asked for in the middle: after
    // BeginClusteringComparison (document opened, overview hidden, panels disabled), which
    // returns false when the command stopped, and before FinishClusteringComparison.
    void OnCompareClusterings();
    bool BeginClusteringComparison(const std::string& firstPath);
    void FinishClusteringComparison(const std::string& firstPath, const std::string& secondPath);

    // "Load Element Attributes...": a table chosen, its key column and case rule asked for,
    // then joined to the loaded elements; one message says what matched or why not.
    void OnLoadAttributes();

    // Runs a recorded import again, as a recent-file entry or a session does.
    void RunImport(const CImportRecord& record);

    // File > Save Session and Open Session; the parts after their file dialogs return
    // whether the session was written or (at least in part) loaded.
    void OnSaveSession();
    bool SaveSession(const std::string& path);
    void OnOpenSession();
    bool OpenSession(const std::string& path);

    // Runs the import named on the command line with its files as the dialogs' answers.
    void RunCommandLineImport(const CAppCommandLine& commandLine);

    CMainFrame* GetMainFrame() const { return mainFrame_.get(); }
    CTavrinDoc* GetDocument() const { return document_.get(); }
    CAppActions& Actions() { return actions_; }

    CDocTemplate treemapTemplate;
    CDocTemplate matrixTemplate;

private:
    void HandleCommands();
    void ConnectEnrichment();
    // The import that made the current sets; Save Session is there for them.
    void SetLastImport(std::optional<CImportRecord> record);
    void CreateTemplates();
    void CloseDocument();
    // Opens the document an import loads into; false, after the message that is due, when
    // there is none to load into.
    bool OpenImportDocument(const std::string& path);
    // Shows why the first binary file among the paths is refused; true when one was.
    bool RefuseBinaryInput(const std::vector<std::string>& paths);
    std::optional<std::string> ChooseOneFile(QWidget* owner, const CFileRequest& request);
    // Notes the import that just ran: the current sets' source, and the recent-file list.
    void RememberImport(CImportRecord record);
    // The paths of the record that cannot be read.
    static std::vector<std::string> UnreadableInputs(const CImportRecord& record);
    // Brings the windows in line with a session applied to the workspace.
    void ShowAppliedSession(const CSession& session);
    // Loads the picked sets of the collection read from paths as one import.
    void LoadGeneSets(const std::vector<std::string>& paths, const CGeneSetCollection& collection,
                      const std::vector<int>& picked);
    // The collection read from paths, or nothing after telling why not.
    std::optional<CGeneSetCollection> ReadGeneSets(const std::vector<std::string>& paths);
    void ShowAbout();
    void UpdateRecentFiles();
    void OpenRecentFile(int entry);

    CWorkspace& workspace_;
    CAppServices services_;
    CAppActions actions_;
    CWorkspaceSignals signals_;
    std::unique_ptr<CMainFrame> mainFrame_;
    std::unique_ptr<CTavrinDoc> document_;
    int untitledCount_ = 0;
    DialogRunner runDialog_;
    std::optional<CImportRecord> lastImport_;
};
