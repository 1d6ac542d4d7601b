#pragma once

#include <functional>

class CFileChooser;
class CMainFrame;
class CMessageService;
class CWorkspace;
class QDialog;

// The window's commands on element attributes.
class CAttributeCommands {
public:
    // Runs a modal dialog to its end and returns its result code.
    using DialogRunner = std::function<int(QDialog&)>;

    CAttributeCommands(CWorkspace& workspace, CMainFrame& frame, CFileChooser& files,
                       CMessageService& messages, const DialogRunner& runDialog);

    // "Load Element Attributes...": a table chosen, its key column and case rule asked for,
    // then joined to the loaded elements; one message says what matched or why not.
    void OnLoadAttributes();

private:
    CWorkspace& workspace_;
    CMainFrame& frame_;
    CFileChooser& files_;
    CMessageService& messages_;
    const DialogRunner& runDialog_;
};
