/*
 * Turns the steps an import reports into changes of the main window. The tab steps look up the
 * treemap frame's tab window on each call and do nothing while there is none. The panel steps go
 * through CallPanel, which finds a method by its signature at run time. StartOfImport disables
 * both panels and EndOfImport enables them again. The object holds only a reference to the main
 * window, which must outlive it.
 */
#include "app/WindowImportSteps.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QWidget>

#include "frames/ChildFrame.h"
#include "frames/MainFrame.h"
#include "frames/TabFrameWnd.h"
#include "frames/TabWnd.h"
#include "treemap/TavrinView.h"

CWindowImportSteps::CWindowImportSteps(CMainFrame& mainFrame) : mainFrame_(mainFrame) {}

CTabWnd* CWindowImportSteps::TabWindow() const {
    CTabFrameWnd* frame = mainFrame_.GetTreemapFrame();
    return frame == nullptr ? nullptr : &frame->GetTabWnd();
}

void CWindowImportSteps::StartOfImport() {
    if (CTabFrameWnd* frame = mainFrame_.GetTreemapFrame()) {
        frame->hide();
    }
    EnableSelectionPanel(false);
    EnableRankingPanel(false);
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
    // The first set takes over the tab that is already there, so three sets need only two added
    // tabs. GetLastView and tab 0 mean the same tab only while there is a single one.
    if (firstSet) {
        tabs->GetLastView()->setIndex = setIndex;
        tabs->SetTabTitle(0, tabTitle);
        tabs->SetTabMode(CTabWnd::kModeOverview);
    } else if (tabs->AddTabForSet(tabTitle, setIndex)) {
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
    }
    EnableSelectionPanel(true);
    RefreshSetList();
    EnableRankingPanel(true);
    RecomputeRanking();
}

void CWindowImportSteps::EnableSelectionPanel(bool enable) {
    CallPanel(mainFrame_.GetSelectionPanel(), "EnableControls(bool)", enable);
}

void CWindowImportSteps::RefreshSetList() {
    CallPanel(mainFrame_.GetSelectionPanel(), "RefreshSetList()");
}

void CWindowImportSteps::EnableRankingPanel(bool enable) {
    CallPanel(mainFrame_.GetRankingPanel(), "EnableRanking(bool)", enable);
}

void CWindowImportSteps::RecomputeRanking() {
    CallPanel(mainFrame_.GetRankingPanel(), "RecomputeRanking()");
}

namespace {
// The method of the panel with that signature, invalid when the panel has none.
QMetaMethod PanelMethod(const QWidget* panel, const char* signature) {
    if (panel == nullptr) {
        return {};
    }
    // The lookup is by text: the signature must be in Qt's normalized form, with argument types
    // but no names or spaces. No match gives -1, so renaming a panel method turns its call into a
    // silent no-op instead of a compile error.
    const int index = panel->metaObject()->indexOfMethod(signature);
    return index < 0 ? QMetaMethod() : panel->metaObject()->method(index);
}
}  // namespace

void CWindowImportSteps::CallPanel(QWidget* panel, const char* operation) {
    const QMetaMethod method = PanelMethod(panel, operation);
    if (method.isValid()) {
        // A direct connection runs the method before invoke returns, so in EndOfImport each panel
        // operation is finished before the next begins.
        method.invoke(panel, Qt::DirectConnection);
    }
}

void CWindowImportSteps::CallPanel(QWidget* panel, const char* operation, bool argument) {
    const QMetaMethod method = PanelMethod(panel, operation);
    if (method.isValid()) {
        method.invoke(panel, Qt::DirectConnection, Q_ARG(bool, argument));
    }
}
