#pragma once

#include "core/import/ImportSteps.h"

class CMainFrame;
class CTabWnd;

// The import steps as the windows follow them: the tab window of the active document's
// treemap frame gets one tab per set, and the matrix window opens at the end. The panels
// are disabled while an import runs, then enabled; they are filled when the collection
// announces the import, after its last step.
class CWindowImportSteps : public CImportSteps {
public:
    explicit CWindowImportSteps(CMainFrame& mainFrame);

    void StartOfImport() override;
    void FreshStart() override;
    void SetAdded(int setIndex, const std::string& tabTitle, bool firstSet) override;
    void RelayoutOverview() override;
    void EndOfImport() override;

private:
    CTabWnd* TabWindow() const;

    CMainFrame& mainFrame_;
};
