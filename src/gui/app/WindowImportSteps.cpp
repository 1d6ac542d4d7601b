/*
 * Carries the steps of an import into the main window: the start hides the treemap frame and
 * disables both panels, each added set gets a tab, and the end brings up the matrix and enables
 * the panels again. The treemap frame is looked up anew at every step, and the tab steps do
 * nothing when there is none. StartOfImport and EndOfImport belong together, since the panels stay
 * disabled until the end step runs.
 */
#include "gui/app/WindowImportSteps.h"

#include "gui/frames/ChildFrame.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/treemap/TavrinView.h"

CWindowImportSteps::CWindowImportSteps(CMainFrame& mainFrame) : mainFrame_(mainFrame) {}

CTabWnd* CWindowImportSteps::TabWindow() const {
    CTabFrameWnd* frame = mainFrame_.GetTreemapFrame();
    return frame == nullptr ? nullptr : &frame->GetTabWnd();
}

void CWindowImportSteps::StartOfImport() {
    mainFrame_.Enrichment().ForgetAddedSets();
    if (CTabFrameWnd* frame = mainFrame_.GetTreemapFrame()) {
        frame->hide();
    }
    mainFrame_.GetSelectionPanel()->EnableControls(false);
    mainFrame_.GetRankingPanel()->EnableRanking(false);
}

void CWindowImportSteps::FreshStart() {
    if (CTabWnd* tabs = TabWindow()) {
        tabs->RemoveExtraTabs();
    }
}

void CWindowImportSteps::SetAdded(int setIndex, const std::string& tabTitle, bool firstSet) {
    CTabWnd* tabs = TabWindow();
    if (tabs == nullptr) {
        return;
    }
    // The first set takes over the tab that is already there, tab 0, and brings the overview mode;
    // later sets are appended.
    if (firstSet) {
        tabs->GetLastView()->setIndex = setIndex;
        tabs->SetTabTitle(0, tabTitle);
        tabs->SetTabMode(CTabWnd::kModeOverview);
    } else if (tabs->AddTabForSet(tabTitle, setIndex)) {
        // The new tab is the last one, so with four tabs index 3 is selected.
        tabs->SelectTab(tabs->GetTabCount() - 1);
    }
}

void CWindowImportSteps::RelayoutOverview() {
    if (CTabWnd* tabs = TabWindow()) {
        tabs->RelayoutOverview();
    }
}

void CWindowImportSteps::EndOfImport() {
    mainFrame_.OpenMatrixWindow();
    if (CChildFrame* matrix = mainFrame_.GetMatrixFrame()) {
        mainFrame_.MaximizeChild(matrix);
        // A tab of the overview took the focus during the import; a main window activated
        // afterwards (as at start-up) gives the focus back to it, which would bring the
        // overview up again in place of the matrix.
        matrix->widget()->setFocus();
    }
    mainFrame_.GetSelectionPanel()->EnableControls(true);
    mainFrame_.GetRankingPanel()->EnableRanking(true);
}
