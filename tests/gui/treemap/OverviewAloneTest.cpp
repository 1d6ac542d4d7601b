#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "core/model/Workspace.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabWnd.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/treemap/TavrinView.h"
#include "render/treemap/SetRenderer.h"

namespace {

// Sets of the given sizes loaded with the Open command and shown in the overview.
class OverviewAloneTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Start();
        Frame().resize(1000, 700);
    }

    void Load(const std::vector<std::pair<std::string, int>>& sets) {
        std::vector<std::string> paths;
        for (const auto& [name, size] : sets) {
            std::string text;
            for (int i = 0; i < size; ++i)
                text += "e" + std::to_string(i) + "\n";
            paths.push_back(temp.Write(name + ".txt", text));
        }
        files.answers.push_back(paths);
        ASSERT_TRUE(app->Actions().Run(app->Actions().fileOpen));
        Frame().MaximizeChild(Frame().GetTreemapFrame());
        ProcessEvents();
        ASSERT_EQ(Tabs().GetMode(), CTabWnd::kModeOverview);
    }

    CTabWnd& Tabs() const { return Frame().GetTreemapFrame()->GetTabWnd(); }
    CTavrinView& ViewOf(int set) const { return *Tabs().GetView(set); }
    CSet& Set(int set) const { return *workspace.collection.GetSet(set); }
    static CRect Client(const QWidget& view) { return {0, 0, view.width(), view.height()}; }
    void DoubleClick(int set) {
        QTest::mouseDClick(&ViewOf(set), Qt::LeftButton, {}, QPoint(20, 30));
        ProcessEvents();
    }
};

}  // namespace

// A tile that cannot hold its set says how many it shows; alone, the set gets cells small
// enough for all of them, and a second double click brings the overview back.
TEST_F(OverviewAloneTest, DoubleClickShowsTheSetAloneWithEveryElementAndBack) {
    Load({{"Comedy", 1082}, {"Drama", 1603}, {"tiny", 3}});
    const int drama = 1;
    const int inTile = CSetRenderer::ElementsInside(Set(drama), Client(ViewOf(drama)));
    ASSERT_LT(inTile, 1603);
    EXPECT_EQ(CSetRenderer::LabelText(Set(drama), Client(ViewOf(drama))),
              "[1603] Drama, " + std::to_string(inTile) + " shown");

    // The label's tooltip gives its whole text, however the band had to cut it.
    EXPECT_EQ(ViewOf(drama).ToolTipAt({5, 5}).split('\n').front().toStdString(),
              CSetRenderer::LabelText(Set(drama), Client(ViewOf(drama))));
    EXPECT_TRUE(ViewOf(drama).ToolTipAt({5, 40}).isEmpty());

    DoubleClick(drama);
    EXPECT_EQ(Tabs().GetAloneSet(), drama);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ViewOf(k).isHidden(), k != drama) << k;
    EXPECT_GE(Set(drama).cellRects.front().Width(), 10);
    EXPECT_TRUE(Tabs().rect().contains(ViewOf(drama).geometry()));
    EXPECT_FALSE(Tabs().AloneScrollBar()->isVisibleTo(&Tabs()));
    EXPECT_EQ(CSetRenderer::ElementsInside(Set(drama), Client(ViewOf(drama))), 1603);
    EXPECT_EQ(CSetRenderer::LabelText(Set(drama), Client(ViewOf(drama))), "[1603] Drama");

    DoubleClick(drama);
    EXPECT_EQ(Tabs().GetAloneSet(), -1);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(ViewOf(k).isHidden()) << k;
    EXPECT_EQ(CSetRenderer::ElementsInside(Set(drama), Client(ViewOf(drama))), inTile);
}

// 20,000 elements do not fit even in 4-pixel cells: the view runs taller than the window
// and the wheel scrolls it to its last row.
TEST_F(OverviewAloneTest, SetTooLargeForTheWindowScrollsInSmallestCells) {
    Load({{"huge", 20000}, {"tiny", 3}});
    DoubleClick(0);
    ASSERT_EQ(Tabs().GetAloneSet(), 0);
    CTavrinView& view = ViewOf(0);
    EXPECT_EQ(Set(0).cellRects.front().Width(), 4);
    EXPECT_GT(view.height(), Tabs().height());
    EXPECT_EQ(CSetRenderer::ElementsInside(Set(0), Client(view)), 20000);
    QScrollBar* bar = Tabs().AloneScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(&Tabs()));
    EXPECT_LE(view.geometry().right(), bar->geometry().left());

    const int top = view.y();
    const QPoint at(50, 50);
    QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    EXPECT_LT(view.y(), top);
    bar->setValue(bar->maximum());
    EXPECT_EQ(view.geometry().bottom() + 1, Tabs().height() - Tabs().GetMargin());
}

// Hiding the set shown alone brings the overview back.
TEST_F(OverviewAloneTest, HidingTheAloneSetReturnsToTheOverview) {
    Load({{"Comedy", 1082}, {"Drama", 1603}, {"tiny", 3}});
    DoubleClick(2);
    ASSERT_EQ(Tabs().GetAloneSet(), 2);
    workspace.collection.HideSet(2);
    Tabs().RelayoutOverview();
    EXPECT_EQ(Tabs().GetAloneSet(), -1);
    EXPECT_FALSE(ViewOf(0).isHidden());
    EXPECT_FALSE(Tabs().AloneScrollBar()->isVisibleTo(&Tabs()));
}
