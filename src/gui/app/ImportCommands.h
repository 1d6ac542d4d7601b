#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/import/ImportRecord.h"
#include "gui/app/CommandLine.h"

class CImporter;
struct CImportResult;
class CDocumentWindows;
class CFileChooser;
struct CFileRequest;
class CGeneSetCollection;
struct CGeneSetFilter;
class CMainFrame;
class CMessageService;
class CRecentImports;
class CWorkspace;
class QDialog;
class QWidget;

// Every import of the window: the File menu's commands with their dialogs, the parts after
// the dialogs (which the command line, a drop, a recent entry and a session run with their
// own answers), and running a recorded import again. Each import opens a fresh document,
// loads through the core importer with the window's steps and is remembered.
class CImportCommands {
public:
    // Runs a modal dialog to its end and returns its result code.
    using DialogRunner = std::function<int(QDialog&)>;

    CImportCommands(CWorkspace& workspace, CMainFrame& frame, CFileChooser& files,
                    CMessageService& messages, CDocumentWindows& documents, CRecentImports& recent,
                    const DialogRunner& runDialog);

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

    // Without a person at the window (--screenshot), a collection of more than 128 sets
    // takes its first 128 instead of opening the picker, and what an import tells goes to
    // the message service's information rather than the status bar.
    void SetUnattended(bool unattended) { unattended_ = unattended; }

    // Runs a recorded import again, as a recent-file entry or a session does.
    void RunImport(const CImportRecord& record);
    // Runs the import named on the command line with its files as the dialogs' answers;
    // a session named there is not an import alone and is left to the session commands.
    void RunCommandLine(const CAppCommandLine& commandLine);

private:
    // Runs the import on the window's steps. Running out of memory on the way stops it with a
    // refusal that names the files and tells whether the sets loaded before are still there.
    CImportResult Import(const std::vector<std::string>& paths,
                         const std::function<CImportResult(CImporter&)>& run);
    // Tells what an import did: a refusal in a message, what it merged, converted or left
    // out and a column ordering that could not run on one line of the status bar. False
    // when the import was refused.
    bool Report(const CImportResult& result);
    // Opens the document an import loads into; false, after the message that is due, when
    // there is none to load into.
    bool OpenImportDocument(const std::string& path);
    // Shows why the first binary file among the paths is refused; true when one was.
    bool RefuseBinaryInput(const std::vector<std::string>& paths);
    std::optional<std::string> ChooseOneFile(QWidget* owner, const CFileRequest& request);
    // Remembers the import that made the sets, after joining loaded attributes to them.
    void Remember(CImportRecord record);
    // Loads the picked sets of the collection read from paths as one import.
    void LoadGeneSets(const std::vector<std::string>& paths, const CGeneSetCollection& collection,
                      const std::vector<int>& picked);
    // The collection read from paths, or nothing after telling why not.
    std::optional<CGeneSetCollection> ReadGeneSets(const std::vector<std::string>& paths);

    CWorkspace& workspace_;
    CMainFrame& frame_;
    CFileChooser& files_;
    CMessageService& messages_;
    CDocumentWindows& documents_;
    CRecentImports& recent_;
    const DialogRunner& runDialog_;
    bool unattended_ = false;
};
