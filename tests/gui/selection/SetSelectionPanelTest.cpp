/*
 * These tests run the set selection panel inside the main frame, on a workspace that PanelsTest
 * has filled with six sets. They act as a user would, with clicks and keys, then check the result
 * in up to three places: the panel's own controls, the workspace's collection and matrix, and the
 * update hints gathered by recorder. A row's index in the set list is also its set's index in the
 * collection, so a sort has to reorder both together. Hints pile up during a test, so several
 * tests clear them just before the action they count.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include "core/model/Workspace.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/support/PanelsFixture.h"
#include "gui/treemap/TavrinView.h"

using Panel = CSetSelectionFormView;

namespace {
// isVisibleTo tells whether the view would show if the tab window did, so the answer does not
// depend on that window being on screen itself.
bool ViewShown(CMainFrame& frame, int set) {
    return frame.GetTreemapFrame()->GetTabWnd().GetView(set)->isVisibleTo(
        &frame.GetTreemapFrame()->GetTabWnd());
}
}  // namespace

TEST_F(PanelsTest, RefreshAfterALoadListsAndChecksEverySetAndResetsTheDiagram) {
    EXPECT_EQ(SetListColumn(0),
              (std::vector<std::string>{"delta", "Beta", "alpha", "gamma", "eps", "zeta"}));
    // The sizes stand in the same order as the names above, which is neither by name nor by size:
    // a fresh list is unsorted.
    EXPECT_EQ(SetListColumn(1), (std::vector<std::string>{"10", "9", "4", "3", "2", "12"}));
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Selection().SetList()->topLevelItem(row)->checkState(0), Qt::Checked) << row;
    }
    EXPECT_EQ(Selection().SetList()->columnWidth(0), 150);
    EXPECT_TRUE(Selection().SetList()->GridLinesShown());
    EXPECT_EQ(Selection().SetList()->textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(Selection().Slider()->minimum(), 1);
    EXPECT_EQ(Selection().Slider()->maximum(), 5);
    EXPECT_EQ(Selection().Slider()->value(), 1);
    EXPECT_EQ(Control<QLineEdit>(Selection(), Panel::kThresholdEdit)->text(), "1");
    EXPECT_TRUE(Control(Selection(), Panel::kAdd)->isEnabled());
    // These four act on the diagram list, which is still empty at this point.
    for (const char* id : {Panel::kDelete, Panel::kClear, Panel::kFanRadio, Panel::kVennRadio}) {
        EXPECT_FALSE(Control(Selection(), id)->isEnabled()) << id;
    }
    EXPECT_TRUE(Control(Selection(), Panel::kSetList)->isEnabled());
    EXPECT_FALSE(Selection().DiagramView()->isEnabled());
}

TEST_F(PanelsTest, BeforeTheFirstLoadEveryControlIsDisabled) {
    // The workspace already holds the fixture's sets, but this second panel has not been refreshed
    // since it was built. Its controls are off for that reason and not for want of data.
    CSetSelectionFormView fresh(workspace, &Frame());
    for (const char* id :
         {Panel::kHeading, Panel::kCheckAll, Panel::kUncheckAll, Panel::kSetList,
          Panel::kSliderGroup, Panel::kSlider, Panel::kThresholdEdit, Panel::kModeGroup,
          Panel::kFilterOutRadio, Panel::kGrayOutRadio, Panel::kAdd, Panel::kDelete, Panel::kClear,
          Panel::kDiagramList, Panel::kFanRadio, Panel::kVennRadio}) {
        ASSERT_NE(Control(fresh, id), nullptr) << id;
        EXPECT_FALSE(Control(fresh, id)->isEnabled()) << id;
    }
    // The slider's range before a load, 1 to 5 replacing it once the six sets are in.
    EXPECT_EQ(fresh.Slider()->maximum(), 10);
    EXPECT_EQ(Control<QPushButton>(fresh, Panel::kCheckAll)->text(), "Check All");
    // The group is looked up as a plain QWidget, so its title is read through the property system
    // and no particular class is needed.
    EXPECT_EQ(fresh.findChild<QWidget*>(CSetSelectionFormView::kSliderGroup)
                  ->property("title")
                  .toString(),
              "Show elements that belong to >=n sets");
}

// A short panel: the search field takes one row above the set list, and every control
// below moves down by it; the panel scrolls.
TEST_F(PanelsTest, LayoutFollowsTheRowUnitAndScrollsBackToTheTop) {
    Selection().resize(310, 300);
    ProcessEvents();
    // The panel is scrolled away from the top first; otherwise the 0 after the second resize would
    // show nothing.
    Selection().verticalScrollBar()->setValue(100);
    Selection().resize(320, 300);
    ProcessEvents();
    EXPECT_EQ(Selection().verticalScrollBar()->value(), 0);
    const int w = Selection().viewport()->width();
    const int h = Selection().GetRowUnit();
    // The search row's height plus the gap of 3 below it, added to the top of everything under the
    // search field.
    const int dy = h + 3;
    // Three buttons share the width less four gaps of 3, rounded to the nearest pixel. With w at
    // 306 each is 98 wide, and Clear runs from 2 * 98 + 9 = 205 up to 303, leaving 3 at the edge.
    const int third = static_cast<int>((w - 12) / 3.0 + 0.5);
    EXPECT_EQ(Control(Selection(), Panel::kSearch)->geometry(), QRect(3, h + 6, w - 6, h));
    EXPECT_EQ(Control(Selection(), Panel::kSetList)->geometry(),
              QRect(3, h + 6 + dy, w - 6, 7 * h));
    EXPECT_EQ(Control(Selection(), Panel::kClear)->geometry(),
              QRect(2 * third + 9, 8 * h + 9 + dy, third, h));
    EXPECT_EQ(Selection().DiagramView()->geometry(), QRect(3, 14 * h + 18 + dy, w - 6, 10 * h));
    EXPECT_EQ(Control(Selection(), Panel::kGrayOutRadio)->geometry(),
              QRect((w - 18) / 2 + 9, 29 * h + 30 + dy, (w - 18) / 2, h));
    EXPECT_EQ(Selection().Form()->size(), QSize(w, 31 * h + 33 + dy));

    // n's edit holds three digits, and the slider starts right of it.
    auto* edit = Control<QLineEdit>(Selection(), Panel::kThresholdEdit);
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance("128") + 8);
    const QRect slider = Control(Selection(), Panel::kSlider)->geometry();
    EXPECT_GT(slider.left(), edit->geometry().right());
    // QRect::right() is the last pixel inside the rectangle, so w - 10 means that the slider stops
    // 9 pixels short of the edge.
    EXPECT_EQ(slider.right(), w - 10);
    EXPECT_EQ(slider.top(), 25 * h + 24 + dy);
}

// A tall panel gives all its spare height to the set list and does not scroll.
TEST_F(PanelsTest, SetListTakesThePanelsFreeHeight) {
    const int h = Selection().GetRowUnit();
    // The same total as the form's height in the layout test above, so the 200 added below is all
    // spare.
    const int needed = 31 * h + 33 + h + 3;
    // resize() sets the outer size, frame included, so both frame edges are added to give the
    // viewport the exact height.
    Selection().resize(320, needed + 200 + Selection().frameWidth() * 2);
    ProcessEvents();
    EXPECT_EQ(Control(Selection(), Panel::kSetList)->height(), 7 * h + 200);
    EXPECT_EQ(Selection().Form()->height(), Selection().viewport()->height());
    EXPECT_EQ(Selection().verticalScrollBar()->maximum(), 0);
}

// The search narrows the rows shown, whatever the case, and leaves every check mark and
// every set's visibility as it was; a long name has its tooltip.
TEST_F(PanelsTest, SearchFieldFiltersTheRowsByNameWithoutTouchingTheTicks) {
    ClickCheckBox(1);  // Beta hidden
    // A copy taken after Beta is hidden, so any change made by the search shows up in the
    // comparison.
    const MembershipBits visible = workspace.collection.visibleSets;
    auto shown = [this] {
        std::vector<std::string> names;
        for (int row = 0; row < Selection().SetList()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = Selection().SetList()->topLevelItem(row);
            if (!item->isHidden())
                names.push_back(item->text(0).toStdString());
        }
        return names;
    };
    struct Case {
        const char* typed;
        std::vector<std::string> rows;
    };
    // "ET" is found inside both Beta and zeta, so a match may be anywhere in the name. "x" occurs
    // in no name and leaves no row, and an empty field brings all six back.
    const Case cases[] = {
        {"ET", {"Beta", "zeta"}},
        {"alp", {"alpha"}},
        {"x", {}},
        {"", {"delta", "Beta", "alpha", "gamma", "eps", "zeta"}},
    };
    for (const Case& c : cases) {
        // keyClicks adds to the text already there, so the field is emptied first. For the last
        // case, clearing is the whole action.
        Selection().SearchField()->clear();
        QTest::keyClicks(Selection().SearchField(), c.typed);
        EXPECT_EQ(shown(), c.rows) << c.typed;
        EXPECT_EQ(workspace.collection.visibleSets, visible) << c.typed;
        // Rows are hidden and not removed, so index 1 is still Beta even when the search does not
        // show it.
        EXPECT_EQ(Selection().SetList()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    }
    EXPECT_EQ(Selection().SetList()->topLevelItem(2)->toolTip(0), "alpha");
}

TEST_F(PanelsTest, TickingAndUntickingARowHidesAndShowsTheSetInTheOverviewAndMatrix) {
    // Counted while all sets are visible, as the reference for both the hidden and the restored
    // state.
    const int columnsWithAll = workspace.matrix.GetVisibleColumnCount();
    ClickCheckBox(4);
    EXPECT_FALSE(workspace.collection.IsVisible(4));
    EXPECT_FALSE(ViewShown(Frame(), 4));
    EXPECT_EQ(recorder.Count(UpdateHint::kVisibilityChanged), 1);
    // eps's two elements of its own share one column, which goes with it.
    EXPECT_EQ(workspace.matrix.GetVisibleColumnCount(), columnsWithAll - 1);

    ClickCheckBox(4);
    EXPECT_TRUE(workspace.collection.IsVisible(4));
    EXPECT_TRUE(ViewShown(Frame(), 4));
    EXPECT_EQ(recorder.Count(UpdateHint::kVisibilityChanged), 2);
    EXPECT_EQ(workspace.matrix.GetVisibleColumnCount(), columnsWithAll);
}

TEST_F(PanelsTest, SelectingARowFocusesTheMatrixOnce) {
    // One click on a row has to give a single focus hint, move the matrix's focus to that set and
    // leave the set visible.
    ClickRow(2);
    EXPECT_EQ(recorder.Count(UpdateHint::kFocusedSetChanged), 1);
    EXPECT_EQ(workspace.matrix.GetFocusSet(), 2);
    EXPECT_TRUE(workspace.collection.IsVisible(2));
    recorder.hints.clear();
    // Row 2 loses its selection: a change of state, but no new selection there.
    ClickRow(3);
    // The hints were cleared, so this counts the second click alone. Visibility hints may come
    // more than once, hence only a lower bound for them.
    EXPECT_EQ(recorder.Count(UpdateHint::kFocusedSetChanged), 1);
    EXPECT_GE(recorder.Count(UpdateHint::kVisibilityChanged), 1);
    EXPECT_EQ(workspace.matrix.GetFocusSet(), 3);
}

TEST_F(PanelsTest, CheckAllAndUncheckAllSendExactlyOneHint) {
    struct Case {
        const char* button;
        Qt::CheckState state;
        int visible;
    };
    // The order matters: Uncheck All starts from six ticked rows and leaves none, so Check All
    // then has all six to change.
    for (const Case& c :
         {Case{Panel::kUncheckAll, Qt::Unchecked, 0}, Case{Panel::kCheckAll, Qt::Checked, 6}}) {
        SCOPED_TRACE(c.button);
        recorder.hints.clear();
        QTest::mouseClick(Control(Selection(), c.button), Qt::LeftButton);
        // Comparing the whole vector rules out both a hint per row, which would give six, and a
        // hint of another kind.
        EXPECT_EQ(recorder.hints, std::vector<UpdateHint>{UpdateHint::kVisibilityChanged});
        EXPECT_EQ(workspace.collection.CountVisible(), c.visible);
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(Selection().SetList()->topLevelItem(row)->checkState(0), c.state);
        }
    }
}

TEST_F(PanelsTest, SizeHeaderSortsNumericallyAndReordersTheCollectionKeepingTheChecks) {
    ClickCheckBox(1);  // Beta hidden
    ASSERT_FALSE(workspace.collection.IsVisible(1));
    recorder.hints.clear();

    ClickHeader(*Selection().SetList(), 1);
    // Sorted as text, "10" and "12" would come before "2".
    EXPECT_EQ(SetListColumn(1), (std::vector<std::string>{"2", "3", "4", "9", "10", "12"}));
    EXPECT_EQ(Selection().SetList()->SortArrowColumn(), 1);
    EXPECT_TRUE(Selection().SetList()->IsSortArrowAscending());
    EXPECT_EQ(recorder.Count(UpdateHint::kReordered), 1);
    // After the sort, row i must stand for set i in name and in visibility, or a later click would
    // act on the wrong set.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QTreeWidgetItem* row = Selection().SetList()->topLevelItem(i);
        EXPECT_EQ(workspace.collection.GetSet(i)->name, row->text(0).toStdString());
        EXPECT_EQ(workspace.collection.IsVisible(static_cast<unsigned>(i)),
                  row->checkState(0) == Qt::Checked);
    }
    EXPECT_FALSE(workspace.collection.IsVisible(3));  // Beta, now fourth

    // A second click on the same heading turns the order round.
    ClickHeader(*Selection().SetList(), 1);
    EXPECT_EQ(SetListColumn(1), (std::vector<std::string>{"12", "10", "9", "4", "3", "2"}));
    EXPECT_FALSE(Selection().SetList()->IsSortArrowAscending());
    EXPECT_EQ(workspace.collection.GetSet(0)->name, "zeta");
    // Beta, with 9 elements, now follows 12 and 10, so its hidden state must have moved on to
    // index 2.
    EXPECT_FALSE(workspace.collection.IsVisible(2));
}

// Two files named alike up to their first dot give two sets of one name.
TEST_F(PanelsTest, SortingSetsThatShareANameKeepsEveryRowOnItsOwnSet) {
    // The new files replace the fixture's six sets. The two named dup have 3 and 1 elements, so
    // their sizes tell them apart where their names cannot.
    app->Imports().OpenSetFiles({temp.Write("dup.txt", "a\nb\nc\n"),
                                 temp.Write("dup.v2.txt", "a\n"), temp.Write("mid.txt", "a\nb\n")});
    ProcessEvents();
    ASSERT_EQ(SetListColumn(0), (std::vector<std::string>{"dup", "dup", "mid"}));
    ClickCheckBox(0);  // the dup of three elements hidden
    ASSERT_FALSE(workspace.collection.IsVisible(0));

    ClickHeader(*Selection().SetList(), 1);
    EXPECT_EQ(SetListColumn(1), (std::vector<std::string>{"1", "2", "3"}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QTreeWidgetItem* row = Selection().SetList()->topLevelItem(i);
        // Sets are matched by size here, since a name would fit either dup.
        EXPECT_EQ(std::to_string(workspace.collection.GetSet(i)->GetElementCount()),
                  row->text(1).toStdString());
        EXPECT_EQ(workspace.collection.IsVisible(static_cast<unsigned>(i)),
                  row->checkState(0) == Qt::Checked);
    }
    // The hidden dup has three elements, so sorting upwards takes it from index 0 to index 2.
    EXPECT_FALSE(workspace.collection.IsVisible(2));
    // Sorting again in the other direction starts from the rows' new sets.
    ClickHeader(*Selection().SetList(), 1);
    // Downwards the sizes are 3, 2, 1: the hidden dup is back at index 0, and index 2 holds the
    // visible one of a single element.
    EXPECT_EQ(workspace.collection.GetSet(0)->GetElementCount(), 3);
    EXPECT_FALSE(workspace.collection.IsVisible(0));
    EXPECT_TRUE(workspace.collection.IsVisible(2));
}

// The matrix's sort by name reorders the sets: the views hear of it once, the list is filled
// anew in the new order and shows its name column as sorted.
TEST_F(PanelsTest, SortingTheSetsByNameInTheMatrixRefillsTheListWithItsArrow) {
    CPermMatrixView* matrix = ShowTheMatrix();
    ASSERT_NE(matrix, nullptr);
    const CPermMatrix& m = workspace.matrix;
    const int s = matrix->Layout().CellSize();
    // The labels stand right of the last visible column, so x is the width of all columns plus 20,
    // and y is the middle of the row showing set 0. With 10 columns of 12 pixels, x would be 140.
    const QPoint overFirstLabel(m.GetVisibleColumnCount() * s + 20,
                                matrix->Layout().GridTop() + m.RowOfSet(0) * s + s / 2);
    recorder.hints.clear();
    ASSERT_TRUE(ChooseFromMatrixMenu(*matrix, overFirstLabel, "sortSetsByName"));
    std::vector<std::string> names;
    for (int k = 0; k < workspace.collection.GetCount(); ++k) {
        names.push_back(workspace.collection.GetSet(k)->name);
    }
    // alpha comes before Beta, so case does not decide the order: by character code, the capital B
    // would be first.
    EXPECT_EQ(names.front(), "alpha");
    EXPECT_EQ(SetListColumn(0), names);
    EXPECT_EQ(Selection().SetList()->SortArrowColumn(), 0);
    EXPECT_TRUE(Selection().SetList()->IsSortArrowAscending());
    EXPECT_EQ(recorder.Count(UpdateHint::kReordered), 1);
}

TEST_F(PanelsTest, HeaderClickChangesNothingInClusterComparisonMode) {
    // Set straight on the workspace with no hint sent, so the panel has to look at the mode when
    // the click arrives.
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    const auto before = SetListColumn(0);
    ClickHeader(*Selection().SetList(), 0);
    EXPECT_EQ(SetListColumn(0), before);
    EXPECT_EQ(workspace.collection.GetSet(1)->name, "Beta");
    EXPECT_EQ(Selection().SetList()->SortArrowColumn(), -1);
    EXPECT_TRUE(recorder.hints.empty());
}

TEST_F(PanelsTest, SliderFiltersInTheModeReadAtTheNextMove) {
    QSlider& slider = *Selection().Slider();
    slider.setFocus();
    // One step to the right takes the slider from 1 to 2, and the edit, the sets and the matrix
    // all have to follow from a single hint.
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(Selection().GetThreshold(), 2);
    EXPECT_EQ(Control<QLineEdit>(Selection(), Panel::kThresholdEdit)->text(), "2");
    EXPECT_EQ(recorder.hints, std::vector<UpdateHint>{UpdateHint::kFilterChanged});
    // A reference to the live set, so the checks further down see its current values. Nothing in
    // this test reorders the collection.
    const CSet& delta = *workspace.collection.GetSet(0);
    EXPECT_EQ(delta.filterThreshold, 2);
    EXPECT_EQ(delta.filterMode, FilterMode::Hide);
    // g1, g2 and g3 are delta's only elements in two or more sets.
    EXPECT_EQ(delta.shownCount, 3);
    EXPECT_EQ(workspace.matrix.GetFilterThreshold(), 2);
    EXPECT_EQ(workspace.matrix.GetFilterMode(), FilterMode::Hide);

    // Choosing the other mode applies nothing by itself: the sets and the matrix keep Hide until
    // the slider next moves.
    QTest::mouseClick(Control(Selection(), Panel::kGrayOutRadio), Qt::LeftButton);
    EXPECT_EQ(delta.filterMode, FilterMode::Hide);
    EXPECT_EQ(workspace.matrix.GetFilterMode(), FilterMode::Hide);

    // The page step is also one, from 2 to 3. This move picks up the grey mode, and the total of
    // two hints shows that the radio button sent none.
    QTest::keyClick(&slider, Qt::Key_PageUp);
    EXPECT_EQ(Selection().GetThreshold(), 3);
    EXPECT_EQ(delta.filterThreshold, 3);
    EXPECT_EQ(delta.filterMode, FilterMode::Grey);
    EXPECT_EQ(workspace.matrix.GetFilterMode(), FilterMode::Grey);
    EXPECT_EQ(recorder.Count(UpdateHint::kFilterChanged), 2);
}

TEST_F(PanelsTest, AddCopiesTheSelectedSetsOnceAndShowsADiagramForTwoOrThree) {
    QListWidget& diagramList = *Selection().DiagramList();
    ClickRow(0);
    QTest::mouseClick(Control(Selection(), Panel::kAdd), Qt::LeftButton);
    EXPECT_EQ(diagramList.count(), 1);
    // One listed set is too few for a diagram, so the view and its radio buttons stay off.
    EXPECT_FALSE(Selection().DiagramView()->isEnabled());
    EXPECT_FALSE(Control(Selection(), Panel::kFanRadio)->isEnabled());

    ClickRow(1, Qt::ControlModifier);  // rows 0 and 1 selected, 0 already listed
    QTest::mouseClick(Control(Selection(), Panel::kAdd), Qt::LeftButton);
    // Two and not three: row 0 is selected again but already listed, so only Beta is added.
    ASSERT_EQ(diagramList.count(), 2);
    EXPECT_EQ(diagramList.item(1)->text(), "Beta");
    EXPECT_TRUE(Selection().DiagramView()->isEnabled());
    EXPECT_TRUE(Control(Selection(), Panel::kVennRadio)->isEnabled());
    const CDiagramModel& model = Selection().DiagramView()->Diagram().Model();
    // A fan is drawn first, without either radio button having been clicked.
    EXPECT_EQ(model.kind, DiagramKind::kFan);
    EXPECT_EQ(model.a, 0);
    EXPECT_EQ(model.b, 1);

    QTest::mouseClick(Control(Selection(), Panel::kVennRadio), Qt::LeftButton);
    EXPECT_EQ(Selection().DiagramView()->Diagram().Model().kind, DiagramKind::kVenn);

    QTest::mouseClick(Control(Selection(), Panel::kClear), Qt::LeftButton);
    EXPECT_EQ(diagramList.count(), 0);
    EXPECT_FALSE(Selection().DiagramView()->isEnabled());
    // With the list emptied, Clear has nothing left to act on and switches itself off.
    EXPECT_FALSE(Control(Selection(), Panel::kClear)->isEnabled());
}

// In a panel lower than its controls, drawing a diagram scrolls it wholly into view.
TEST_F(PanelsTest, DrawingADiagramInALowPanelScrollsItIntoView) {
    Selection().resize(320, 300);
    ProcessEvents();
    ClickRow(0);
    ClickRow(1, Qt::ControlModifier);
    QTest::mouseClick(Control(Selection(), Panel::kAdd), Qt::LeftButton);
    // Makes sure that the panel really has something to scroll; if it all fitted, the last check
    // would hold without any scrolling.
    ASSERT_GT(Selection().verticalScrollBar()->maximum(), 0);
    QTest::mouseClick(Control(Selection(), Panel::kVennRadio), Qt::LeftButton);
    const QWidget& view = *Selection().DiagramView();
    // Mapping to the viewport includes the scroll position, so this is where the diagram stands on
    // screen at this moment.
    const QRect shown(view.mapTo(Selection().viewport(), QPoint(0, 0)), view.size());
    EXPECT_TRUE(Selection().viewport()->rect().contains(shown))
        << shown.y() << "+" << shown.height();
}

TEST_F(PanelsTest, AddWithFiveRowsListsAllFiveAndShowsNoDiagram) {
    ClickRow(0);
    // Shift extends the selection from row 0 to row 4, which takes in every set but zeta.
    ClickRow(4, Qt::ShiftModifier);
    QTest::mouseClick(Control(Selection(), Panel::kAdd), Qt::LeftButton);
    EXPECT_EQ(Selection().DiagramList()->count(), 5);
    // Five sets are listed, but a diagram takes two or three, so none is drawn.
    EXPECT_FALSE(Selection().DiagramView()->isEnabled());
    EXPECT_FALSE(Control(Selection(), Panel::kAdd)->isEnabled());
    EXPECT_TRUE(Control(Selection(), Panel::kDelete)->isEnabled());
    EXPECT_TRUE(Control(Selection(), Panel::kClear)->isEnabled());

    // Deleting two of them leaves three: a diagram of those.
    QListWidget& list = *Selection().DiagramList();
    // The first two entries, delta and Beta, go; alpha, gamma and eps remain.
    list.item(0)->setSelected(true);
    list.item(1)->setSelected(true);
    QTest::mouseClick(Control(Selection(), Panel::kDelete), Qt::LeftButton);
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(Selection().DiagramView()->isEnabled());
    EXPECT_TRUE(Selection().DiagramView()->Diagram().Model().HasC());
    // Add stays off with three sets listed, although a diagram is now shown.
    EXPECT_FALSE(Control(Selection(), Panel::kAdd)->isEnabled());
}
