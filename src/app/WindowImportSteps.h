#pragma once

#include "import/ImportSteps.h"

class CMainFrame;
class CTabWnd;
class QWidget;

// The import steps as the windows follow them: the tab window of the active document's
// treemap frame gets one tab per set, and the matrix window opens at the end. The panels
// are disabled while an import runs, then enabled and refreshed; they are reached through
// the operations they offer by name (EnableControls, RefreshSetList, EnableRanking,
// RecomputeRanking, each Q_INVOKABLE), so a page that offers none is left alone.
class CWindowImportSteps : public CImportSteps {
public:
    explicit CWindowImportSteps(CMainFrame& mainFrame);

    void StartOfImport() override;
    void FreshStart() override;
    void SetAdded(int setIndex, const std::string& tabTitle, bool firstSet) override;
    void RelayoutOverview() override;
    void EndOfImport() override;

    // The panel operations of the steps, each doing nothing on a page that lacks it.
    void EnableSelectionPanel(bool enable);
    void RefreshSetList();
    void EnableRankingPanel(bool enable);
    void RecomputeRanking();

private:
    CTabWnd* TabWindow() const;
    static void CallPanel(QWidget* panel, const char* operation);
    static void CallPanel(QWidget* panel, const char* operation, bool argument);

    CMainFrame& mainFrame_;
};
