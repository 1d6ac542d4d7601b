#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QMainWindow>
#include <QPointer>

#include "core/matrix/ColumnNarrowing.h"
#include "core/matrix/ColumnOrder.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/model/SetChanges.h"
#include "gui/app/ViewLinks.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/FigureExporter.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/ToolbarIcons.h"
#include "render/matrix/MatrixLayout.h"

class CAppActions;
class CAttributeCombo;
class CAppSettings;
class CEnrichmentController;
class CFileChooser;
class CHelpWindow;
class CMessageService;
class CPermMatrixView;
class CRFFFormView;
class CSetSelectionFormView;
class CTabDockBar;
class CTavrinDoc;
class CWorkspace;
class CWorkspaceSignals;
class QComboBox;
class QDialog;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QToolBar;

// The main window: toolbar, status bar, the two docking tab bars with the control panels,
// and the MDI area with the treemap child and, once opened, the permutation-matrix child
// of the document. One of the two children is always maximised.
class CMainFrame : public QMainWindow, public CViewLinks {
public:
    // Makes the matrix child of a document, or null when it cannot be made.
    using MatrixTemplate = std::function<CChildFrame*(CTavrinDoc&)>;

    CMainFrame(CWorkspace& workspace, CAppActions& actions, CWorkspaceSignals& changes,
               CMessageService& messages);
    ~CMainFrame() override;

    void SetMatrixTemplate(MatrixTemplate matrixTemplate) {
        matrixTemplate_ = std::move(matrixTemplate);
    }
    // Puts the treemap child of a new document into the MDI area, maximised.
    void AddTreemapFrame(CTabFrameWnd* frame);
    // Removes and destroys both children of the closing document.
    void CloseDocumentFrames();

    CTavrinDoc* GetActiveDocument() const override;
    CTabFrameWnd* GetTreemapFrame() const { return treemapFrame_; }
    CChildFrame* GetMatrixFrame() const { return matrixFrame_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    QToolBar* ToolBar() const { return toolBar_; }
    CTabDockBar* HorizontalBar() const { return horizontalBar_; }
    CTabDockBar* VerticalBar() const { return verticalBar_; }

    CSetSelectionFormView* GetSelectionPanel() const { return selectionPanel_; }
    CRFFFormView* GetRankingPanel() const { return rankingPanel_; }
    CPermMatrixView* OpenMatrixWindow();
    // Waits for the matrix's column ordering still running in the background and shows
    // its result, so that a picture taken next shows the window as it settles.
    void FinishBackgroundWork();

    // What the views and panels tell each other.
    bool RelayoutOverview() override;
    void ShowSetsSortedByName() override;
    void SetDiagramGroup(int a, int b, int c) override;
    void ShowMatrixFocus(int set, int column) override;
    void ShowGroupElements(int a, int b, int c) override;
    void ShowPatternElements(int set, const MembershipBits& pattern) override;
    void ExportFigure(const CFigure& figure) override;
    void CopyFigure(const CFigure& figure) override;
    void EnrichSelection(const std::string& selection,
                         const std::vector<std::string>& elements) override;
    void QueryMarksChanged() override;
    // Through the enrichment's list of added sets, which sessions keep.
    bool AddListedSet(const std::string& name, const std::vector<std::string>& elements) override;
    // After attribute tables were loaded or joined to other elements: the queries are
    // evaluated anew (those whose attribute is gone are dropped and told), the query bar
    // shows the attributes and the views the marks.
    void AttributesChanged();

    // Where Export Figure and the enrichment ask for their files.
    void SetFileChooser(CFileChooser* files);
    // Where the matrix's size band height is remembered; none in a bare frame.
    void SetSettingsStore(CAppSettings* store);
    // Runs the frame's own dialogs (Intersections, the figure's options) and returns their
    // result; tests answer them through it. exec() without one.
    void SetDialogRunner(std::function<int(QDialog&)> runner);
    int RunDialog(QDialog& dialog);
    // The toolbar's choice of the matrix's column ordering ("columnOrderCombo").
    QComboBox* ColumnOrderCombo() const { return columnOrderCombo_; }
    // The toolbar's choice of the matrix's attribute band ("attributeCombo").
    CAttributeCombo* AttributeCombo() const { return attributeCombo_; }
    // The attribute combo lists the attributes and shows the band's, and the orderings by
    // an attribute are offered; part of AttributesChanged.
    void ShowAttributes();
    // "Enrichment...": its dialog, results tab and last settings.
    CEnrichmentController& Enrichment() const { return *enrichment_; }
    // Adds a set of the elements after the others, as an import adds one: a tab in the
    // overview, the matrix rebuilt, the panels refreshed. False at 128 sets or without
    // elements.
    bool AddSetOfElements(const std::string& name, const std::vector<std::string>& elements);
    // The whole content of the child on show: the overview's tiles or the whole matrix.
    CFigure ActiveFigure();

    // Opens the help window on the page; null until the help was first asked for.
    void ShowHelp(const QString& page);
    CHelpWindow* GetHelpWindow() const { return helpWindow_; }

    // Sends the MDI-maximise request for the child.
    void MaximizeChild(QMdiSubWindow* child);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddChild(QMdiSubWindow* child);
    void CreateToolBar();
    void CreateEnrichment();
    // The category chosen in the enrichment results (none when elements is empty): the
    // views mark its elements and the matrix its columns.
    void ChooseCategory(const std::vector<std::string>& elements);
    void OnBandAttribute(const std::string& attribute);
    // The entries of the orderings by an attribute and by the category name what they
    // read, and are offered only while there is something to read.
    void ShowOrderChoices();
    CTabDockBar* CreateBar(const QString& title, const QString& objectName, TabBar images,
                           Qt::DockWidgetArea side, const QString& tabTitle, QWidget* panel);
    void HandleCommands();
    void ListChildWindows(QMenu& menu);
    void FollowBarVisibility(QAction* action, CTabDockBar* bar);
    // Sets the enabled and checked states of the window's commands from the workspace and
    // the document; runs whenever one of them announces a change.
    void UpdateCommandStates();
    bool HasSets() const;
    bool MatrixOnShow() const;

    void OnPermutationMatrix();
    void OnChangeShape();
    void OnTreemapOrMatrix();
    void ArrangeMinimizedChildren();
    void OnToggleBar(CTabDockBar* bar);
    void OnSetOrdering(bool spanningTree);
    void OnLogScale();
    void OnColumnOrder(ColumnOrder kind);
    void OnCountMode(CountMode mode);
    void OnIntersections();
    // Changes the matrix view's looks through the function and remembers the band height.
    void ChangeMatrixLook(const std::function<void(CMatrixLook&)>& change);
    void ShowColumnOrder();
    void ConnectMatrixView(CPermMatrixView& view);
    void RememberMatrixLook(const CPermMatrixView& view);
    void OnDiagramLabels();
    // What follows every announced change of the sets, written once: a change that moved
    // the sets lays the overview out anew, rebuilds the matrix (UpdateHint::kReordered)
    // unless an import made both afresh, fills the set list anew and ranks anew; ticks lay
    // the overview out, regroup the matrix's view, show in the set list and rank the ticked
    // sets anew; a filter reaches the views and the slider. The command states follow.
    void OnSetsChanged(const CSetChanges& changes);
    void FollowSetChanges(const CSetChanges& changes);
    // What follows the workspace's announcements: the views drawn in the new shape, the
    // diagrams and the strip with or without their labels.
    void OnElementShapeChanged();
    void OnDiagramLabelsChanged();
    void OnHelp();

    CWorkspace& workspace_;
    CAppActions& actions_;
    CMessageService& messages_;
    MatrixTemplate matrixTemplate_;
    CFigureExporter figures_;
    QMdiArea* mdiArea_;
    QToolBar* toolBar_ = nullptr;
    QComboBox* columnOrderCombo_ = nullptr;
    CAttributeCombo* attributeCombo_ = nullptr;
    CAppSettings* settingsStore_ = nullptr;
    std::function<int(QDialog&)> runDialog_;
    CTabDockBar* horizontalBar_ = nullptr;
    CTabDockBar* verticalBar_ = nullptr;
    CSetSelectionFormView* selectionPanel_ = nullptr;
    CRFFFormView* rankingPanel_ = nullptr;
    CHelpWindow* helpWindow_ = nullptr;
    QPointer<CTabFrameWnd> treemapFrame_;
    QPointer<CChildFrame> matrixFrame_;
    std::unique_ptr<CEnrichmentController> enrichment_;
    bool followingSetChanges_ = false;
};
