/*
 * Drives the ranking panel through its controls and compares what it shows with rankings computed
 * separately. A choice of domain, criterion, background or ticked sets leads to a list of records;
 * the strip draws the first ten as diagrams, and a click on a rank label hands that diagram's sets
 * to the selection panel. The element list follows the row, column or overview cell in focus. The
 * tests share the fixture's workspace, and some change it directly, so they then ask for the
 * refresh themselves. Significance rankings may run in the background and have to be finished
 * before their records are read.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <random>
#include <string>

#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "gui/app/AppActions.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/support/PanelsFixture.h"
#include "gui/support/Screenshot.h"
#include "gui/treemap/TavrinView.h"

using Panel = CRFFFormView;

namespace {
// Builds triples with given values in the given order, so the caller lists the values from best to
// worst. The first index cycles through 0 to 3, which keeps the highest index at 3 + 2 = 5, the
// last of the fixture's six sets. Record 5, for instance, names the sets 1, 2 and 3.
std::vector<RankingRecord> Records(const std::vector<double>& values) {
    std::vector<RankingRecord> records;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int first = static_cast<int>(i % 4);
        records.push_back({first, first + 1, first + 2, values[i]});
    }
    return records;
}
}  // namespace

TEST_F(PanelsTest, ALoadShowsTheBestTenTriplesByIntersectionSizeAsFanDiagrams) {
    EXPECT_EQ(Control<QComboBox>(Ranking(), Panel::kDomainCombo)->currentText(),
              "among three sets");
    EXPECT_EQ(Control<QComboBox>(Ranking(), Panel::kCriterionCombo)->currentText(),
              "intersection size");
    EXPECT_TRUE(Control(Ranking(), Panel::kSaveButton)->isEnabled());
    EXPECT_EQ(Ranking().Records().size(), 20u);  // 6 choose 3
    // The strip stops at ten although twenty records were ranked.
    const auto& diagrams = Ranking().Strip()->Diagrams();
    ASSERT_EQ(diagrams.size(), 10u);
    for (std::size_t i = 0; i < diagrams.size(); ++i) {
        EXPECT_EQ(diagrams[i]->objectName(), QString("rankedDiagram%1").arg(i));
        EXPECT_EQ(diagrams[i]->Diagram().Model().kind, DiagramKind::kFan);
    }

    // Venn redraws the same records without ranking again.
    workspace.collection.GetSet(0)->name = "renamed";
    QTest::mouseClick(Control(Ranking(), Panel::kVennRadio), Qt::LeftButton);
    // Just the kind of drawing changes here. The records must still be the twenty triples.
    EXPECT_EQ(Ranking().Strip()->Diagrams()[0]->Diagram().Model().kind, DiagramKind::kVenn);
    EXPECT_EQ(Ranking().Records().size(), 20u);

    // A combo change ranks again: pairs of the six sets.
    Control<QComboBox>(Ranking(), Panel::kDomainCombo)->setCurrentIndex(0);
    EXPECT_EQ(Ranking().Records().size(), 15u);
    EXPECT_EQ(Ranking().Strip()->Diagrams()[0]->Diagram().Model().kind, DiagramKind::kVenn);
}

TEST_F(PanelsTest, StripShowsTenOfTwentyFiveWithSharedRanksAndCellsFromTheHeight) {
    // Without the diagram labels the band holds the ranks alone.
    workspace.diagramLabels = false;
    COrderedDiagramView strip(workspace, &Frame(), nullptr);
    strip.resize(800, 200);
    strip.show();
    ProcessEvents();
    // The viewport is lower than the widget by its frame and a scroll bar. The difference is
    // measured after a first layout and added, so that the viewport itself comes out at 120
    // pixels: a widget of 200 with a viewport of 185 would be resized to 135.
    strip.resize(800, 120 + strip.height() - strip.viewport()->height());
    ProcessEvents();
    ASSERT_EQ(strip.viewport()->height(), 120);
    std::vector<double> values = {0.9, 0.7, 0.7, 0.5};
    // Fills up to 25 values with equal ones, so the last 21 records share one rank.
    values.resize(25, 0.1);
    strip.ShowRanking(Records(values), 25, DiagramKind::kFan);
    ASSERT_EQ(strip.Diagrams().size(), 10u);
    // Equal values share a rank and the next value skips the places used: both 0.7 are rank 2, 0.5
    // is then rank 4, and the 0.1 values are all rank 5.
    EXPECT_EQ(strip.RankLabelsShown(), (std::vector<int>{1, 2, 2, 4, 5, 5, 5, 5, 5, 5}));
    // At this height the cell stays at 100 pixels, so diagram 3 starts at x = 3 * 100.
    EXPECT_EQ(strip.GetCell(), 100);
    EXPECT_EQ(strip.Diagrams()[3]->geometry(), QRect(300, 0, 100, 100));
    // Too low for a cell and its labels: the labels scroll into view upright.
    EXPECT_TRUE(strip.verticalScrollBar()->isVisible());
    EXPECT_GT(strip.Canvas()->height(), 120);
    // The scroll range is exactly the part of the canvas that doesn't fit, so scrolling to the end
    // shows its foot.
    EXPECT_EQ(strip.verticalScrollBar()->maximum(), strip.Canvas()->height() - 120);
    // Ten cells of 100 pixels make 1000, more than the width of 800.
    EXPECT_GT(strip.horizontalScrollBar()->maximum(), 0);

    strip.resize(800, 230 + strip.height() - strip.viewport()->height());
    ProcessEvents();
    // With room enough the cell is the height less a band of 30 pixels: 230 - 30 = 200, and ten
    // cells make a canvas 2000 wide.
    EXPECT_EQ(strip.GetCell(), 200);
    EXPECT_EQ(strip.Diagrams()[3]->geometry(), QRect(600, 0, 200, 200));
    EXPECT_EQ(strip.Canvas()->size(), QSize(2000, 230));
    // With them, the band keeps two lines for the values and names under the ranks, also in
    // a low strip.
    workspace.diagramLabels = true;
    // The flag was changed directly in the workspace, so the strip has to be told to lay itself
    // out again.
    strip.RefreshLabels();
    // The band now takes 62 pixels. 230 - 62 gives cells of 168, and ten of them make the canvas
    // 1680 wide.
    EXPECT_EQ(strip.GetCell(), 230 - 62);
    EXPECT_EQ(strip.Diagrams()[3]->geometry(), QRect(3 * 168, 0, 168, 168));
    EXPECT_EQ(strip.Canvas()->size(), QSize(1680, 230));
    strip.resize(800, 140 + strip.height() - strip.viewport()->height());
    ProcessEvents();
    // 78 pixels, which is below the 100 that the cells keep without the labels.
    EXPECT_EQ(strip.GetCell(), 140 - 62);

    // An empty ranking must remove the earlier diagrams and leave a plain white canvas.
    strip.ShowRanking({}, 0, DiagramKind::kFan);
    EXPECT_TRUE(strip.Diagrams().empty());
    const QImage empty = strip.Canvas()->grab().toImage();
    EXPECT_EQ(empty.pixel(100, 100), qRgb(255, 255, 255));
}

// In a short Information Bar the foot of the labels is scrolled to and clicked there.
// With the counts under the ranks (the window's default) the cells shrink to 60 pixels
// before the strip scrolls; without them they keep 100.
TEST_F(PanelsTest, RankLabelsOfAShortStripCanBeScrolledToAndClicked) {
    // For each setting, the height given to the viewport and the cell size that must come of it.
    // Both heights leave too little room for a cell and its band together.
    struct Case {
        bool counts;
        int viewHeight;
        int cell;
    };
    for (const Case& c : {Case{true, 70, 60}, Case{false, 110, 100}}) {
        SCOPED_TRACE(c.counts);
        COrderedDiagramView& strip = *Ranking().Strip();
        // The flag is switched through its action, and only if it differs, because triggering a
        // toggle that is already right would turn it the wrong way.
        if (workspace.diagramLabels != c.counts) {
            app->Actions().diagramLabels->trigger();
            ProcessEvents();
        }
        ASSERT_GE(strip.Diagrams().size(), 2u);
        // The second round starts from the scroll position the first one left, so the strip goes
        // back to the top before the label is tested for being out of view.
        strip.verticalScrollBar()->setValue(0);
        strip.resize(strip.width(), c.viewHeight + strip.height() - strip.viewport()->height());
        ProcessEvents();
        ASSERT_EQ(strip.GetCell(), c.cell);
        // A point on the second label. For a cell of 60 it is (110, 72), inside the second cell's
        // 60 to 120 and under a viewport 70 high; for a cell of 100 it is (150, 112), inside 100
        // to 200 and under one 110 high.
        const QPoint label(strip.GetCell() + 50, strip.GetCell() + 12);  // below the view
        ASSERT_FALSE(
            strip.viewport()->rect().contains(strip.Canvas()->mapTo(strip.viewport(), label)));
        strip.verticalScrollBar()->setValue(strip.verticalScrollBar()->maximum());
        ProcessEvents();
        // Mapped again after scrolling: the point on the canvas is the same, but its place in the
        // viewport has moved.
        ASSERT_TRUE(
            strip.viewport()->rect().contains(strip.Canvas()->mapTo(strip.viewport(), label)));
        QTest::mouseMove(strip.Canvas(), label);
        EXPECT_EQ(strip.GetHovered(), 1);
        QTest::mouseClick(strip.Canvas(), Qt::LeftButton, Qt::NoModifier, label);
        const CDiagramModel& shown = strip.Diagrams()[1]->Diagram().Model();
        ASSERT_GE(Selection().DiagramList()->count(), 2);
        // The list's first entry must be the first set of the clicked diagram. The count is
        // checked before, as item returns null for a row that isn't there.
        EXPECT_EQ(Selection().DiagramList()->item(0)->data(Qt::UserRole).toInt(), shown.a);
    }
}

TEST_F(PanelsTest, TheRedRankGoesWhenThePointerMovesOntoTheDiagrams) {
    COrderedDiagramView& strip = *Ranking().Strip();
    ASSERT_GE(strip.Diagrams().size(), 3u);
    const int cell = strip.GetCell();
    // The middle of the third rank label, 12 pixels below the diagrams. The hover has to be set
    // here, or its disappearance below would show nothing.
    QTest::mouseMove(strip.Canvas(), QPoint(2 * cell + cell / 2, cell + 12));
    ASSERT_EQ(strip.GetHovered(), 2);
    // The point is relative to the diagram, which is a widget of its own on the canvas. The canvas
    // must therefore drop its hover when the pointer passes onto a child, and -1 stands for none.
    QTest::mouseMove(strip.Diagrams()[2], QPoint(cell / 2, cell / 2));
    EXPECT_EQ(strip.GetHovered(), -1);
}

TEST_F(PanelsTest, ClickingARankLabelDrawsThatDiagramInTheSelectionPanel) {
    COrderedDiagramView& strip = *Ranking().Strip();
    ASSERT_GE(strip.Diagrams().size(), 3u);
    const int cell = strip.GetCell();
    const QPoint label(2 * cell + cell / 2, cell + 12);
    QTest::mouseMove(strip.Canvas(), label);
    EXPECT_EQ(strip.GetHovered(), 2);
    // Cuts out the strip under the third diagram, starting one pixel below the cell.
    const QImage band = strip.Canvas()->grab(QRect(2 * cell, cell + 1, cell, 29)).toImage();
    bool red = false;
    for (int y = 0; y < band.height() && !red; ++y) {
        for (int x = 0; x < band.width() && !red; ++x) {
            const QColor c = band.pixelColor(x, y);
            // The limits leave room for smoothed edges of the digits, whose colour mixes with the
            // background. One such pixel is enough, and it ends both loops.
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    EXPECT_TRUE(red);

    QTest::mouseClick(strip.Canvas(), Qt::LeftButton, Qt::NoModifier, label);
    const CDiagramModel& shown = strip.Diagrams()[2]->Diagram().Model();
    QListWidget& list = *Selection().DiagramList();
    // Three entries for a triple, and a guard for item(2) below.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toInt(), shown.a);
    EXPECT_EQ(list.item(2)->data(Qt::UserRole).toInt(), shown.c);
    EXPECT_TRUE(Selection().DiagramView()->isEnabled());
    const CDiagramModel& drawn = Selection().DiagramView()->Diagram().Model();
    // Comparing the sets in order makes sure that the panel draws the very diagram that was
    // clicked and not another one with the same first set.
    EXPECT_EQ(std::tuple(drawn.a, drawn.b, drawn.c), std::tuple(shown.a, shown.b, shown.c));
}

// The rows write their memberships only when asked; they name the sets as they were when
// the list was filled, even after the sets were reordered.
TEST_F(PanelsTest, ElementListRowsKeepTheSetNamesOfWhenTheyWereFilled) {
    // Focuses set 3, gamma, with -1 for no column. The text is not asked for until after the sort.
    Ranking().ShowMatrixFocus(3, -1);
    SortSetsByName(workspace.collection);
    ASSERT_EQ(workspace.collection.GetSet(0)->name, "alpha");
    // The names still come in the old order, with delta first. Rows that looked up their sets by
    // index now would find alpha at index 0 and write wrong names.
    EXPECT_EQ(Ranking().ElementListText(),
              "g1\t{delta}, {Beta}, {alpha}, {gamma}, {zeta}\ng30\t{gamma}\ng31\t{gamma}\n");
}

TEST_F(PanelsTest, ElementListFollowsMatrixColumnsAndOverviewElements) {
    CPermMatrix& matrix = workspace.matrix;
    int merged = -1;
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        // A group counts its further elements in extra, so ten elements sharing one column are one
        // plus 9.
        if (matrix.ColumnGroups()[static_cast<std::size_t>(c)].extra == 9) {
            merged = c;  // zeta's own ten elements z1..z10 share one column
        }
    }
    ASSERT_GE(merged, 0);
    Ranking().ShowMatrixFocus(-1, merged);
    EXPECT_EQ(Ranking().ElementList()->topLevelItemCount(), 10);
    EXPECT_EQ(Ranking().ElementList()->topLevelItem(0)->text(1), "{zeta}");
    EXPECT_TRUE(Ranking().ElementList()->GridLinesShown());

    // From a column to a row: the list must be replaced, not added to.
    Ranking().ShowMatrixFocus(3, -1);
    EXPECT_EQ(Ranking().ElementListText(),
              "g1\t{delta}, {Beta}, {alpha}, {gamma}, {zeta}\ng30\t{gamma}\ng31\t{gamma}\n");

    // Pointing at g2 in alpha's overview tile lists alpha's elements of g2's pattern.
    Frame().MaximizeChild(Frame().GetTreemapFrame());
    ProcessEvents();
    CTavrinView& alpha = *Frame().GetTreemapFrame()->GetTabWnd().GetView(2);
    const CSet& set = *workspace.collection.GetSet(2);
    int g2 = -1;
    // Looks up g2 by name, as the rectangles are stored by an element's position in its set.
    for (int j = 0; j < set.GetElementCount(); ++j) {
        g2 = set.elements[static_cast<std::size_t>(j)] == "g2" ? j : g2;
    }
    ASSERT_GE(g2, 0);
    const CRect cell = set.cellRects[static_cast<std::size_t>(g2)];
    QTest::mouseMove(&alpha, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    // A single line, because no other element of alpha belongs to the same four sets.
    EXPECT_EQ(Ranking().ElementListText(), "g2\t{delta}, {Beta}, {alpha}, {zeta}\n");
    // The corner of the tile lies outside the cells, so the list is emptied and doesn't keep the
    // last element.
    QTest::mouseMove(&alpha, QPoint(alpha.width() - 2, alpha.height() - 2));
    EXPECT_EQ(Ranking().ElementList()->topLevelItemCount(), 0);
}

TEST_F(PanelsTest, SavedElementListFollowsTheSortedOrderAndFailuresAreReported) {
    Ranking().ShowMatrixFocus(2, -1);  // alpha: g1 g2 g11 g20
    CReportListCtrl& list = *Ranking().ElementList();
    ClickHeader(list, 1);  // "belongs to" ascending, case-insensitive
    EXPECT_EQ(list.SortArrowColumn(), 1);
    // Ignoring case puts {alpha} before {Beta}. By plain character codes the capital B would come
    // first, and g11 would lead the list.
    const std::string sorted =
        "g20\t{alpha}\n"
        "g11\t{Beta}, {alpha}\n"
        "g1\t{delta}, {Beta}, {alpha}, {gamma}, {zeta}\n"
        "g2\t{delta}, {Beta}, {alpha}, {zeta}\n";
    ASSERT_EQ(Ranking().ElementListText(), sorted);

    const std::string path = temp.PathOf("elements.txt");
    // The answer to the save prompt is queued before the click that asks for it.
    files.answers.push_back(std::vector<std::string>{path});
    QTest::mouseClick(Control(Ranking(), Panel::kSaveButton), Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].defaultExtension, "txt");
    EXPECT_EQ(files.requests[0].proposedName, "elements");
    EXPECT_EQ(files.requests[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the comparison is made on the bytes as written,
    // line ends included.
    EXPECT_EQ(saved.readAll().toStdString(), sorted);
    EXPECT_TRUE(messages.shown.empty());

    // The folder doesn't exist, so the file can't be created. The failure has to be reported with
    // the full path, and nothing may be left behind.
    const std::string blocked = temp.PathOf("no/such/folder/elements.txt");
    files.answers.push_back(std::vector<std::string>{blocked});
    QTest::mouseClick(Control(Ranking(), Panel::kSaveButton), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(blocked), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(blocked)));
}

namespace {
// The ranking the panel should show, computed on its own.
std::vector<RankingRecord> Expected(const CSetCollection& collection, int domain, int criterion,
                                    const CRankingOptions& options = {}) {
    // Domain 0 ranks pairs and any other value triples, in step with the entries of the domain
    // combo. The ranking is complete on return, so the result needs no waiting.
    CRanking ranking(collection);
    if (domain == 0) {
        ranking.RankPairs(criterion, options);
    } else {
        ranking.RankTriples(criterion, options);
    }
    return ranking.Records();
}
}  // namespace

TEST_F(PanelsTest, SignificanceCriteriaRankNameThemselvesAndExplainEveryCriterion) {
    auto* criterion = Control<QComboBox>(Ranking(), Panel::kCriterionCombo);
    ASSERT_EQ(criterion->count(), kCriterionCount);
    for (int c = 0; c < criterion->count(); ++c) {
        EXPECT_TRUE(criterion->toolTip().contains("<b>" + criterion->itemText(c) + "</b>"))
            << criterion->itemText(c).toStdString();
    }
    for (int domain : {0, 1}) {
        Control<QComboBox>(Ranking(), Panel::kDomainCombo)->setCurrentIndex(domain);
        for (int c : {kPValue, kQValue, kEnrichment, kJaccard}) {
            criterion->setCurrentIndex(c);
            // Waits for a ranking that went to the background; without it the records could still
            // be those of the previous criterion.
            Ranking().FinishBackgroundRankingNow();
            EXPECT_EQ(Ranking().Records(), Expected(workspace.collection, domain, c))
                << domain << " " << c;
        }
    }
    // The list header names the ranking; the strip's tooltip gives the first value and the
    // names of its sets.
    criterion->setCurrentIndex(kPValue);
    Ranking().FinishBackgroundRankingNow();
    EXPECT_EQ(Ranking().ElementList()->headerItem()->text(0),
              "element \u00b7 significance (-log10 p)");
    COrderedDiagramView& strip = *Ranking().Strip();
    strip.HoverAt(1);
    // The value is written with six significant digits, as in the tip. The loop above ended on
    // triples, so these are triples too.
    EXPECT_TRUE(
        strip.Canvas()->toolTip().startsWith(QString("Rank 1: significance (-log10 p) %1\n")
                                                 .arg(Ranking().Records()[0].value, 0, 'g', 6)));
    // The triples' q-values reach the data tips of the strip's diagrams.
    criterion->setCurrentIndex(kQValue);
    Ranking().FinishBackgroundRankingNow();
    // Asks for the region common to all three sets, whose last tip line must carry the q-value.
    const QStringList tip = strip.Diagrams()[0]->TipLines(kRegionABC);
    ASSERT_FALSE(tip.isEmpty());
    EXPECT_TRUE(tip.back().contains(", q = ")) << tip.back().toStdString();
}

TEST_F(PanelsTest, OddsRatioIsForPairsOnly) {
    auto* domain = Control<QComboBox>(Ranking(), Panel::kDomainCombo);
    auto* criterion = Control<QComboBox>(Ranking(), Panel::kCriterionCombo);
    // The domain goes first, since the odds ratio is kept just among pairs.
    domain->setCurrentIndex(0);
    criterion->setCurrentIndex(kOddsRatio);
    EXPECT_EQ(Ranking().Records(), Expected(workspace.collection, 0, kOddsRatio));
    domain->setCurrentIndex(1);
    // Changing to triples makes the panel fall back to the intersection size, and the records must
    // match the criterion now shown, not the one left behind.
    EXPECT_EQ(criterion->currentIndex(), kIntersectionSize);
    EXPECT_EQ(Ranking().Records(), Expected(workspace.collection, 1, kIntersectionSize));
}

TEST_F(PanelsTest, BackgroundBelowTheLoadedElementsIsRefused) {
    auto* background = Control<QLineEdit>(Ranking(), Panel::kBackgroundEdit);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->placeholderText(), "loaded elements");
    Control<QComboBox>(Ranking(), Panel::kCriterionCombo)->setCurrentIndex(kEnrichment);
    // Selecting the old text lets the typed digits replace it, and Enter hands the number in.
    const auto type = [background](const QString& text) {
        background->setFocus();
        background->selectAll();
        QTest::keyClicks(background, text);
        QTest::keyClick(background, Qt::Key_Return);
    };
    // One below the smallest size allowed. The message names the 31, the size stays at 0, which
    // stands for the loaded elements, and the field is emptied to show the same.
    type("30");  // 31 distinct elements are loaded
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("31"), std::string::npos) << messages.shown[0];
    EXPECT_EQ(workspace.backgroundSize, 0);
    EXPECT_TRUE(background->text().isEmpty());
    type("5000");
    EXPECT_EQ(workspace.backgroundSize, 5000);
    // The same background is given to the separate ranking, over triples, as the domain combo is
    // left as it was after loading.
    CRankingOptions options;
    options.universe = 5000;
    EXPECT_EQ(Ranking().Records(), Expected(workspace.collection, 1, kEnrichment, options));
    EXPECT_EQ(workspace.significance.Universe(), 5000);
}

TEST_F(PanelsTest, AmongTheTickedSetsFollowsTheCheckBoxes) {
    auto* ticked = Control<QCheckBox>(Ranking(), Panel::kVisibleOnlyCheck);
    ASSERT_NE(ticked, nullptr);
    EXPECT_FALSE(ticked->isChecked());
    Control<QComboBox>(Ranking(), Panel::kDomainCombo)->setCurrentIndex(0);
    // A check box reacts to clicks on its box and label, not on its whole width, so the click goes
    // 4 pixels from the left edge and not to the middle.
    QTest::mouseClick(ticked, Qt::LeftButton, Qt::NoModifier, QPoint(4, ticked->height() / 2));
    ASSERT_TRUE(ticked->isChecked());
    const std::size_t visible = static_cast<std::size_t>(workspace.collection.CountVisible());
    // Each visible set pairs with each other one once: six sets make 15 pairs, and five make 10.
    EXPECT_EQ(Ranking().Records().size(), visible * (visible - 1) / 2);
    ClickCheckBox(0);  // untick delta: its pairs leave the ranking
    ASSERT_FALSE(workspace.collection.IsVisible(0));
    // The options repeat the ticked box for the separate ranking, which reads the visibility from
    // the same collection.
    CRankingOptions options;
    options.visibleOnly = true;
    EXPECT_EQ(Ranking().Records(), Expected(workspace.collection, 0, kIntersectionSize, options));
    for (const RankingRecord& record : Ranking().Records()) {
        EXPECT_NE(record.first, 0);
    }
}

// A significance ranking of many triples runs in the background: meanwhile the panel takes
// clicks and keys and the strip keeps the ranking shown before; the status bar's Cancel
// keeps it and puts the criterion back, and a ranking left to run arrives.
TEST_F(GuiTest, SignificanceRankingRunsInTheBackgroundAndItsCancelKeepsTheShownRanking) {
    Start();
    Frame().resize(1600, 1000);
    // The fixed seed gives the same numbers on each run, so the sets and their rankings can be
    // repeated.
    std::mt19937 random(31);
    std::vector<std::string> paths;
    for (int s = 0; s < 60; ++s) {
        std::string text;
        // The count is drawn once, from 40 to 239 lines. Names come from 2000 possible ones and
        // may repeat within a file, so a set can be smaller than its number of lines.
        for (int e = 40 + static_cast<int>(random() % 200); e > 0; --e) {
            text += "g" + std::to_string(random() % 2000) + "\n";
        }
        paths.push_back(temp.Write("set" + std::to_string(s) + ".txt", text));
    }
    app->Imports().OpenSetFiles(paths);
    Frame().show();
    ProcessEvents();
    CRFFFormView& panel = *Frame().GetRankingPanel();
    // A copy, not a reference, as it is compared with the panel's records after they may have been
    // replaced.
    const std::vector<RankingRecord> before = panel.Records();
    // 60 * 59 * 58 / 6 = 34220 triples.
    ASSERT_EQ(before.size(), 60u * 59 * 58 / 6);
    auto* criterion = panel.findChild<QComboBox*>(Panel::kCriterionCombo);
    auto* background = panel.findChild<QLineEdit*>(Panel::kBackgroundEdit);
    ASSERT_EQ(criterion->currentIndex(), kIntersectionSize);

    // The hold is set before the key press that starts the ranking. Set later, it could miss a
    // ranking that has already finished, and the checks made in between would depend on timing.
    panel.BackgroundRanking().HoldAtFirstReport();
    QTest::keyClick(criterion, Qt::Key_Down);
    ASSERT_EQ(criterion->currentIndex(), kPValue);
    panel.BackgroundRanking().WaitUntilHeld();
    // Lets the window catch up once the ranking is held, so that its status can appear.
    ProcessEvents();
    auto* status = Frame().findChild<QWidget*>(Panel::kRankingStatus);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(panel.Records(), before);
    QTest::mouseClick(panel.findChild<QWidget*>(Panel::kVennRadio), Qt::LeftButton);
    ASSERT_EQ(panel.Strip()->Diagrams().size(), 10u);
    // The click works on the old records: the strip redraws them as Venn diagrams while the new
    // ranking is still held.
    EXPECT_EQ(panel.Strip()->Diagrams()[0]->Diagram().Model().kind, DiagramKind::kVenn);
    // Typed without Enter and deleted again, so the keys are seen to arrive while the background
    // size itself stays untouched.
    QTest::keyClicks(background, "99");
    EXPECT_EQ(background->text(), "99");
    QTest::keyClick(background, Qt::Key_Backspace);
    QTest::keyClick(background, Qt::Key_Backspace);
    SaveScreenshot(Frame(), "ranking-in-background");

    QTest::mouseClick(Frame().findChild<QPushButton*>(Panel::kRankingCancel), Qt::LeftButton);
    ProcessEvents();
    EXPECT_FALSE(status->isVisible());
    // The combo returns to the entry whose records are still shown, and the list's header agrees
    // with it.
    EXPECT_EQ(criterion->currentIndex(), kIntersectionSize);
    EXPECT_EQ(panel.Records(), before);
    EXPECT_EQ(panel.ElementList()->headerItem()->text(0), "element \u00b7 intersection size");

    // Reaches the significance again because Cancel moved the combo back by one entry. This time
    // no hold is set, and the ranking may run to its end.
    QTest::keyClick(criterion, Qt::Key_Down);
    EXPECT_EQ(panel.Records(), before);  // until the new ranking is ready
    // Brings in the finished ranking without waiting on the clock. Records and header must then
    // change together.
    panel.FinishBackgroundRankingNow();
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(panel.Records(), Expected(workspace.collection, 1, kPValue));
    EXPECT_EQ(panel.ElementList()->headerItem()->text(0), "element \u00b7 significance (-log10 p)");
}
