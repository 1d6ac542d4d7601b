#include <QCursor>
#include <QImage>

#include "core/model/Workspace.h"
#include "core/ranking/OverlapStatistics.h"
#include "gui/frames/DataTip.h"
#include "gui/support/PanelsFixture.h"

namespace {
// The panel's diagram of delta, Beta and alpha: A = delta (10), B = Beta (9), C = alpha (4).
class DiagramViewTest : public PanelsTest {
protected:
    CDiagramView& ShowTriple(DiagramKind kind) {
        Selection().SetDiagramGroup(0, 1, 2);
        CDiagramView& view = *Selection().DiagramView();
        view.SetDiagram(kind, 0, 1, 2);
        ProcessEvents();
        return view;
    }
    void Click(CDiagramView& view, int region) {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, PointInRegion(view, region));
    }
    void Move(CDiagramView& view, int region) {
        QTest::mouseMove(&view, PointInRegion(view, region));
    }
};
}  // namespace

TEST_F(DiagramViewTest, ClicksPinAndCycleThroughAnIntersectionOnFanAndVenn) {
    for (DiagramKind kind : {DiagramKind::kFan, DiagramKind::kVenn}) {
        SCOPED_TRACE(kind == DiagramKind::kVenn ? "venn" : "fan");
        CDiagramView& view = ShowTriple(kind);
        Click(view, kRegionAB);
        EXPECT_TRUE(view.IsPinned());
        EXPECT_EQ(view.GetHighlight(), kRegionAB);
        // Pinned: moving elsewhere keeps the highlight.
        Move(view, kRegionSetC);
        EXPECT_EQ(view.GetHighlight(), kRegionAB);
        for (int expected : {kRegionSetA, kRegionSetB, kRegionAB}) {
            Click(view, kRegionAB);
            EXPECT_EQ(view.GetHighlight(), expected);
            EXPECT_TRUE(view.IsPinned());
        }
        // A second click on a single set releases it and keeps it highlighted.
        Click(view, kRegionSetC);
        EXPECT_EQ(view.GetHighlight(), kRegionSetC);
        Click(view, kRegionSetC);
        EXPECT_FALSE(view.IsPinned());
        EXPECT_EQ(view.GetHighlight(), kRegionSetC);
        Move(view, kRegionSetA);
        EXPECT_EQ(view.GetHighlight(), kRegionSetA);
        // Outside every region: unpinned and cleared.
        Click(view, kRegionABC);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        EXPECT_FALSE(view.IsPinned());
        EXPECT_EQ(view.GetHighlight(), kRegionNone);
    }
}

TEST_F(DiagramViewTest, HoveringAnnouncesTheGroupOnceAndFillsTheElementList) {
    CDiagramView& view = ShowTriple(DiagramKind::kFan);
    Move(view, kRegionSetA);
    CPaintCounter paints(&view);
    recorder.hints.clear();
    Move(view, kRegionAB);
    EXPECT_EQ(paints.paints, 1);
    EXPECT_EQ(recorder.hints, std::vector<UpdateHint>{UpdateHint::kHighlightChanged});
    EXPECT_EQ(workspace.matrix.GetDiagramSets(), (std::array<int, 3>{0, 1, -1}));
    MembershipBits ab;
    ab.Set(0);
    ab.Set(1);
    EXPECT_EQ(workspace.collection.groupMask, ab);
    EXPECT_TRUE(workspace.collection.GetSet(0)->groupHighlight);
    EXPECT_FALSE(workspace.collection.GetSet(2)->groupHighlight);
    // delta's elements that Beta holds too: g1, g2, g3.
    EXPECT_EQ(Ranking().ElementListText(),
              "g1\t{delta}, {Beta}, {alpha}, {gamma}, {zeta}\n"
              "g2\t{delta}, {Beta}, {alpha}, {zeta}\n"
              "g3\t{delta}, {Beta}\n");

    // Moving within the region repaints nothing.
    QTest::mouseMove(&view, PointInRegion(view, kRegionAB) + QPoint(0, 0));
    EXPECT_EQ(paints.paints, 1);
    EXPECT_EQ(recorder.hints.size(), 1u);

    // Leaving the unpinned view clears the highlight and empties the list.
    QCursor::setPos(view.mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_EQ(view.GetHighlight(), kRegionNone);
    EXPECT_EQ(workspace.matrix.GetDiagramSets(), (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(Ranking().ElementList()->topLevelItemCount(), 0);
}

TEST_F(DiagramViewTest, LeavingKeepsAPinnedHighlight) {
    CDiagramView& view = ShowTriple(DiagramKind::kVenn);
    Click(view, kRegionBC);
    QCursor::setPos(view.mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_EQ(view.GetHighlight(), kRegionBC);
}

TEST_F(DiagramViewTest, DataTipListsTheCountAndTheSetsOfTheHighlight) {
    CDiagramView& view = ShowTriple(DiagramKind::kFan);
    Move(view, kRegionABC);
    // g1 and g2 lie in all three sets; then the significance in the 31 loaded elements,
    // where 10 * 9 * 4 / 31² are expected. The panel ranked triples by size, so no q yet.
    CLogFactorials lf;
    lf.Reserve(31);
    EXPECT_EQ(view.Tip().Lines(),
              (QStringList{"", "[ 2 elements ] ", "_______________", "{delta}", "   AND", "{Beta}",
                           "   AND", "{alpha}",
                           // 0.3746 and 5.339 to three significant digits (not "0.4").
                           "expected 0.375, enrichment 5.34",
                           QString::asprintf("p = %.3g, q after ranking by p-value",
                                             TripleUpperTail(lf, 31, 10, 9, 4, 2).p)}));
    Click(view, kRegionAB);
    Move(view, kRegionSetC);  // pinned: the tip follows the pointer with the lines of AB
    // Pairs always have their q-values (Benjamini-Hochberg over the 15 pairs).
    const QStringList pairLines = view.Tip().Lines();
    EXPECT_EQ(pairLines.mid(0, 7),
              (QStringList{"", "[ 3 elements ] ", "________________", "{delta}", "   AND", "{Beta}",
                           "expected 2.9, enrichment 1.03"}));
    ASSERT_EQ(pairLines.size(), 8);
    EXPECT_TRUE(pairLines[7].startsWith(
        QString::asprintf("p = %.3g, q = ", PairUpperTail(lf, 31, 10, 9, 3).p)))
        << pairLines[7].toStdString();

    // Counts of 0 and 1 take the singular form: gamma and eps share nothing, gamma and
    // alpha share g1.
    view.SetDiagram(DiagramKind::kFan, 3, 4, -1);
    EXPECT_EQ(view.TipLines(kRegionAB)[1], "[ 0 element] ");
    view.SetDiagram(DiagramKind::kFan, 2, 3, -1);
    EXPECT_EQ(view.TipLines(kRegionAB)[1], "[ 1 element] ");
    EXPECT_EQ(view.TipLines(kRegionSetB),
              (QStringList{"", "[ 3 elements ] ", "________________", "{gamma}"}));
}

TEST_F(DiagramViewTest, ADisabledViewIsPlainWhite) {
    CDiagramView& view = ShowTriple(DiagramKind::kVenn);
    const auto whitePixels = [&view] {
        const QImage image = view.grab().toImage();
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return std::pair{white, image.width() * image.height()};
    };
    const auto [enabledWhite, all] = whitePixels();
    EXPECT_LT(enabledWhite, all);
    view.setEnabled(false);
    EXPECT_EQ(whitePixels().first, all);
}
