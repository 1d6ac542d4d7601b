#pragma once

#include <string>

class CFileChooser;
class CImportCommands;
class CMainFrame;
class CMessageService;
class CRecentImports;
struct CSession;
class CWorkspace;

// File > Save Session and Open Session: a session holds the import that made the sets and
// what was done with them since; opening one runs its import again and re-applies the rest.
class CSessionCommands {
public:
    CSessionCommands(CWorkspace& workspace, CMainFrame& frame, CFileChooser& files,
                     CMessageService& messages, CRecentImports& recent, CImportCommands& imports);

    // The parts after the file dialogs return whether the session was written or (at least
    // in part) loaded.
    void OnSaveSession();
    bool SaveSession(const std::string& path);
    void OnOpenSession();
    bool OpenSession(const std::string& path);

private:
    // Brings the windows in line with a session applied to the workspace.
    void ShowAppliedSession(const CSession& session);

    CWorkspace& workspace_;
    CMainFrame& frame_;
    CFileChooser& files_;
    CMessageService& messages_;
    CRecentImports& recent_;
    CImportCommands& imports_;
};
