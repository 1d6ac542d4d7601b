#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/DocTemplate.h"

class CAppSettings;
class CFileChooser;
class CMainFrame;
class CMessageService;
class CTavrinDoc;
class CWorkspace;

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

    // The Open command; OpenSetFiles is its part after the file dialog.
    void OnFileOpen();
    void OpenSetFiles(const std::vector<std::string>& paths);

    CMainFrame* GetMainFrame() const { return mainFrame_.get(); }
    CTavrinDoc* GetDocument() const { return document_.get(); }
    CCommandTable& Commands() { return commands_; }

    CDocTemplate treemapTemplate;
    CDocTemplate matrixTemplate;

private:
    void AddCommands();
    void CreateTemplates();
    void CloseDocument();
    void ShowAbout();
    void UpdateRecentFiles();
    void OpenRecentFile(int entry);

    CWorkspace& workspace_;
    CAppServices services_;
    CCommandTable commands_;
    std::unique_ptr<CMainFrame> mainFrame_;
    std::unique_ptr<CTavrinDoc> document_;
    int untitledCount_ = 0;
};
