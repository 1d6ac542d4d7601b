#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/diagrams/DiagramFixtures.h"
#include "qt/QtDrawContext.h"
#include "qt/support/GuiApplication.h"
#include "render/diagrams/DiagramRenderer.h"

namespace {

QRgb ToQRgb(COLORREF c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// Three overlapping sets of 10, 8 and 7 elements, drawn with Qt in a 300 x 300 view.
// Set TAVRIN_SCREENSHOT_DIR to keep the pictures for a look.
class DiagramScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    DiagramScreenshotTest() { AddLetterSets(collection, {"abcdefghij", "cdghklmn", "efghklo"}); }

    QImage Render(const CDiagram& diagram, const std::string& name) const {
        QImage image(diagram.Model().width, diagram.Model().height, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            CQtDrawContext dc(painter);
            CDiagramRenderer(collection).DrawView(dc, diagram);
        }
        if (const char* dir = std::getenv("TAVRIN_SCREENSHOT_DIR")) {
            image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
        }
        return image;
    }

    // Pixels in A's colour at points the hit test gives `region`, away from every outline
    // (more than margin pixels from each circle or radius the figure draws).
    int ColouredPixels(const QImage& image, const CDiagram& diagram, int region,
                       bool (*clear)(const CDiagram&, int, int)) const {
        const QRgb a = ToQRgb(collection.GetSet(diagram.Model().a)->color);
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (diagram.HitTest(x, y) == region && clear(diagram, x, y) &&
                    image.pixel(x, y) == a) {
                    ++n;
                }
            }
        }
        return n;
    }

    CSetCollection collection{5};
};

bool AwayFromVennOutlines(const CDiagram& d, int x, int y) {
    for (DiagramSlot slot : {kSlotA, kSlotB, kSlotC}) {
        const CDiagramCircle c = d.Venn().Circle(slot);
        const double r = std::hypot(x - c.centre.x, y - c.centre.y);
        if (std::abs(r - c.radius) < 4)
            return false;
    }
    return true;
}

// Away from the outer arcs and from the radii of the sectors (angles within 4 degrees).
bool AwayFromFanOutlines(const CDiagram& d, int x, int y) {
    const CFanGeometry& f = d.Fan();
    const double r = std::hypot(x - f.cx, y - f.cy);
    if (r > f.R - 4 || r < f.r0 + 4)
        return false;
    double angle = std::atan2(static_cast<double>(f.cy - y), static_cast<double>(x - f.cx));
    if (angle < 0)
        angle += kFullTurn;
    for (double edge : {f.startA, f.endA, f.startB, f.endB, f.startC, f.endC}) {
        for (double e : {edge, edge - kSectorGap}) {
            const double diff = std::remainder(angle - e, kFullTurn);
            if (std::abs(diff) < kFullTurn / 90)
                return false;
        }
    }
    return true;
}

// The lens of A and B is hatched; the rest of A and B stays white.
TEST_F(DiagramScreenshotTest, VennLensIsHatchedAndNothingElse) {
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 300, 300);
    diagram.SetHighlight(kRegionAB);
    const QImage image = Render(diagram, "venn-lens-ab");
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_GT(ColouredPixels(image, diagram, kRegionAB, AwayFromVennOutlines), 100);
    EXPECT_GT(ColouredPixels(image, diagram, kRegionABC, AwayFromVennOutlines), 20);
    EXPECT_EQ(ColouredPixels(image, diagram, kRegionSetA, AwayFromVennOutlines), 0);
    EXPECT_EQ(ColouredPixels(image, diagram, kRegionAC, AwayFromVennOutlines), 0);
}

TEST_F(DiagramScreenshotTest, VennCurvedTriangleIsHatchedAndNothingElse) {
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 300, 300);
    diagram.SetHighlight(kRegionABC);
    const QImage image = Render(diagram, "venn-triangle");
    EXPECT_GT(ColouredPixels(image, diagram, kRegionABC, AwayFromVennOutlines), 20);
    for (int region : {kRegionSetA, kRegionAB, kRegionAC, kRegionBC}) {
        EXPECT_EQ(ColouredPixels(image, diagram, region, AwayFromVennOutlines), 0) << region;
    }
}

// The sector of A and B is hatched; the sectors of A alone and of A and C stay white.
TEST_F(DiagramScreenshotTest, FanSectorOfAPairIsHatchedAndNothingElse) {
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 300, 300);
    diagram.SetHighlight(kRegionAB);
    const QImage image = Render(diagram, "fan-sector-ab");
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_GT(ColouredPixels(image, diagram, kRegionAB, AwayFromFanOutlines), 100);
    EXPECT_EQ(ColouredPixels(image, diagram, kRegionSetA, AwayFromFanOutlines), 0);
    EXPECT_EQ(ColouredPixels(image, diagram, kRegionAC, AwayFromFanOutlines), 0);
    EXPECT_EQ(ColouredPixels(image, diagram, kRegionBC, AwayFromFanOutlines), 0);
}

}  // namespace
