#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>

#include "core/model/Workspace.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/support/PanelsFixture.h"

namespace {
int CountNonWhite(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    return count;
}
}  // namespace

// The whole window with both panels in use: the example sets, a pinned Venn diagram of
// three sets in the selection panel, the strip and the element list of the pinned region.
// Saved for a look by eye when TAVRIN_SCREENSHOT_DIR names a folder.
TEST_F(GuiTest, WindowWithBothPanelsInUse) {
    Start();
    Frame().resize(1600, 1000);
    std::vector<std::string> paths;
    for (const QString& name : QDir(TAVRIN_EXAMPLES_DIR).entryList({"*.txt", "*.csv"})) {
        if (name != "pathways.list.txt") {
            paths.push_back(std::string(TAVRIN_EXAMPLES_DIR) + "/" + name.toStdString());
        }
    }
    app->OpenSetFiles(paths);
    Frame().show();
    GuiTest::ProcessEvents();

    CRFFFormView& ranking = *Frame().GetRankingPanel();
    ASSERT_EQ(ranking.Strip()->Diagrams().size(), 10u);
    // The default window leaves the strip room for its labels: no upright bar.
    const COrderedDiagramView& strip = *ranking.Strip();
    EXPECT_FALSE(strip.verticalScrollBar()->isVisible())
        << "viewport " << strip.viewport()->height() << ", canvas " << strip.Canvas()->height();
    const CDiagramModel& best = ranking.Strip()->Diagrams()[0]->Diagram().Model();
    CSetSelectionFormView& selection = *Frame().GetSelectionPanel();
    selection.SetDiagramGroup(best.a, best.b, best.c);
    QTest::mouseClick(selection.findChild<QWidget*>("1009"), Qt::LeftButton);
    CDiagramView& view = *selection.DiagramView();
    ASSERT_EQ(view.Diagram().Model().kind, kVennDiagram);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                      PanelsTest::PointInRegion(view, kRegionAB));
    GuiTest::ProcessEvents();
    EXPECT_TRUE(view.IsPinned());
    EXPECT_GT(ranking.ElementList()->topLevelItemCount(), 0);
    EXPECT_GT(CountNonWhite(view.grab().toImage()), 100);

    const QByteArray folder = qgetenv("TAVRIN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        Frame().grab().save(QString::fromLocal8Bit(folder) + "/panels.png");
    }
}
