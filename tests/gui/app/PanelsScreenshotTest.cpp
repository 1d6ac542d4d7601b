#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <random>
#include <set>

#include "core/model/Workspace.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/frames/DataTip.h"
#include "gui/support/PanelsFixture.h"
#include "gui/support/Screenshot.h"
#include "support/TempDir.h"

namespace {
QString IdName(const char* name) {
    return QString::fromLatin1(name);
}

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
    app->Imports().OpenSetFiles(paths);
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
    QTest::mouseClick(selection.findChild<QWidget*>(CSetSelectionFormView::kVennRadio),
                      Qt::LeftButton);
    CDiagramView& view = *selection.DiagramView();
    ASSERT_EQ(view.Diagram().Model().kind, DiagramKind::kVenn);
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

namespace {
// 128 sets of 300 names drawn from 4,000, set s favouring the names near 30 s, so that
// neighbouring sets overlap beyond chance.
std::vector<std::string> WriteManySets(const CTempDir& dir) {
    std::mt19937 random(18);
    std::vector<std::string> paths;
    for (int s = 0; s < 128; ++s) {
        std::normal_distribution<double> near(30.0 * s, 400.0);
        std::set<int> names;
        while (names.size() < 300) {
            names.insert(static_cast<int>(std::lround(near(random)) % 4000 + 4000) % 4000);
        }
        std::string text;
        for (int name : names) {
            text += "gene" + std::to_string(name) + "\n";
        }
        paths.push_back(dir.Write("set" + std::to_string(s) + ".txt", text));
    }
    return paths;
}
}  // namespace

// The ranking panel at scale, ranked by significance: the background and the check box
// keep their own column beside the strip, the strip's diagrams tell their p and q, and
// the window and a data tip are saved for a look by eye.
TEST_F(GuiTest, SignificanceRankingOfManySets) {
    Start();
    Frame().resize(1600, 1000);
    const CTempDir dir;
    app->Imports().OpenSetFiles(WriteManySets(dir));
    Frame().show();
    GuiTest::ProcessEvents();
    CRFFFormView& ranking = *Frame().GetRankingPanel();
    const auto control = [&ranking](const char* id) {
        return ranking.findChild<QWidget*>(IdName(id));
    };
    static_cast<QComboBox*>(control(CRFFFormView::kDomainCombo))->setCurrentIndex(0);
    static_cast<QComboBox*>(control(CRFFFormView::kCriterionCombo))->setCurrentIndex(kQValue);
    ranking.FinishBackgroundRankingNow();
    ASSERT_EQ(ranking.Records().size(), 8128u);
    const QRect strip = control(CRFFFormView::kStripFrame)->geometry();
    // Nothing is cut: the criterion's name, the background's placeholder, the check box.
    for (const char* id : {CRFFFormView::kCriterionCombo, CRFFFormView::kBackgroundUnit,
                           CRFFFormView::kVisibleOnlyCheck}) {
        const QRect box = control(id)->geometry();
        EXPECT_LE(box.right(), strip.left()) << id;
        EXPECT_GE(box.width(), control(id)->sizeHint().width()) << id;
    }
    const auto* background = static_cast<QLineEdit*>(control(CRFFFormView::kBackgroundEdit));
    EXPECT_LE(background->geometry().right(), strip.left());
    EXPECT_GT(background->width(),
              background->fontMetrics().horizontalAdvance(background->placeholderText()));
    CDiagramView& best = *ranking.Strip()->Diagrams()[0];
    const QPoint inside = PanelsTest::PointInRegion(best, kRegionAB);
    QTest::mouseMove(&best, inside);
    GuiTest::ProcessEvents();
    const QStringList lines = best.TipLines(kRegionAB);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.join('\n').contains(", q = ")) << lines.join('\n').toStdString();
    SaveScreenshot(Frame(), "significance");
    SaveScreenshot(best.Tip(), "significance-tip");
}
