#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "gui/diagrams/DiagramView.h"
#include "gui/frames/MainFrame.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/stats/EnrichmentDlg.h"
#include "gui/stats/EnrichmentResultsView.h"
#include "gui/support/PanelsFixture.h"

namespace {

// The panel's diagram of delta, Beta and alpha with the region of delta and Beta pinned:
// its elements g1 g2 g3, as its count says, go to the enrichment.
class EnrichmentRegionTest : public PanelsTest {
protected:
    // The context-menu event a right click over the point brings.
    static void RightClick(CDiagramView& view, const QPoint& point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view.mapToGlobal(point));
        QApplication::sendEvent(&view, &event);
    }
};

TEST_F(EnrichmentRegionTest, APinnedRegionOffersItsElementsForEnrichment) {
    Selection().SetDiagramGroup(0, 1, 2);
    CDiagramView& view = *Selection().DiagramView();
    view.SetDiagram(DiagramKind::kVenn, 0, 1, 2);
    ProcessEvents();
    const std::string gmt = temp.Write("c.gmt", "FIRST\tg1 to g5\tg1\tg2\tg3\tg4\tg5\n");
    app->SetDialogRunner(
        [&](QDialog& dialog) { return RunEnrichmentDialog(dialog, files, gmt, 1); });
    QStringList offeredActions;
    view.SetMenuTracker([&](QMenu& menu, const QPoint&) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            offeredActions << action->objectName();
            if (action->objectName() == "enrichRegion")
                chosen = action;
        }
        return chosen;
    });

    // Unpinned, the menu has no enrichment.
    RightClick(view, PointInRegion(view, kRegionAB));
    ASSERT_FALSE(offeredActions.isEmpty());  // the menu opened
    EXPECT_FALSE(offeredActions.contains("enrichRegion"));
    EXPECT_EQ(Frame().Enrichment().Results(), nullptr);

    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, PointInRegion(view, kRegionAB));
    ASSERT_TRUE(view.IsPinned());
    offeredActions.clear();
    RightClick(view, PointInRegion(view, kRegionAB));
    ASSERT_TRUE(offeredActions.contains("enrichRegion")) << offeredActions.join(' ').toStdString();
    ProcessEvents();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
    const CEnrichmentResultsView* results = Frame().Enrichment().Results();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->Run(), nullptr);
    EXPECT_EQ(results->Run()->result.selected, 3);
    EXPECT_EQ(results->Run()->result.rows.front().overlap, 3);
    EXPECT_EQ(results->Run()->result.statement, "background: 31 loaded elements");
}

}  // namespace
