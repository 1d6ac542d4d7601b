/*
 * Paints three sets with COverviewScene into a QImage and checks the result by counting pixels of
 * exact colours in chosen areas. The fixture's constructor fills a new workspace for each test;
 * Render then builds the scene from the workspace as it stands, so a test must make its changes
 * before calling it. With three columns in 600 x 260, set k has the tile that starts at x = 200 *
 * k, and the areas the tests look at follow from that.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>
#include <vector>

#include "qt/support/GuiApplication.h"
#include "qt/support/OverviewScene.h"

namespace {

// Three overlapping sets in a 600 x 260 overview. Set TAVRIN_SCREENSHOT_DIR to keep the
// pictures for a look.
class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // alpha holds g0 to g19, beta the ten even ones and only-b, gamma the seven multiples of
    // three, so g0, g6, g12 and g18 lie in all three.
    ScreenshotTest() {
        std::vector<std::string> a, b, c;
        for (int i = 0; i < 20; ++i) {
            a.push_back("g" + std::to_string(i));
            if (i % 2 == 0) {
                b.push_back("g" + std::to_string(i));
            }
            if (i % 3 == 0) {
                c.push_back("g" + std::to_string(i));
            }
        }
        b.push_back("only-b");
        workspace.collection.AddSetFromList("alpha", a);
        workspace.collection.AddSetFromList("beta", b);
        workspace.collection.AddSetFromList("gamma", c);
    }

    QImage Render(const std::string& name) {
        COverviewScene scene(workspace, 600, 260, 3);
        QImage image(600, 260, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        scene.Paint(painter);
        painter.end();
        if (const char* dir = std::getenv("TAVRIN_SCREENSHOT_DIR")) {
            image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
        }
        return image;
    }

    static QRgb ToQRgb(COLORREF c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

    // The bounds are inclusive because QRect's bottom and right are the last row and column inside
    // it. Only exact matches count, so blended edge pixels are left out.
    static int CountPixels(const QImage& image, const QRect& area, QRgb color) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                n += image.pixel(x, y) == color ? 1 : 0;
            }
        }
        return n;
    }

    CWorkspace workspace{11u};
};

TEST_F(ScreenshotTest, OverviewIsWhiteWithEachSetsColourInItsTile) {
    const QImage image = Render("overview-circles");
    const int total = image.width() * image.height();
    EXPECT_GT(CountPixels(image, image.rect(), qRgb(255, 255, 255)), total / 3);
    for (int k = 0; k < 3; ++k) {
        const QRect tile(k * 200, 0, 200, 260);
        const QRgb own = ToQRgb(workspace.collection.GetSet(k)->color);
        EXPECT_GT(CountPixels(image, tile, own), 300) << k;
        // The frame's outermost ring is in the set's colour, lightened by a tenth.
        const QRgb ring = ToQRgb(LightenColor(workspace.collection.GetSet(k)->color, 0.1f));
        // Samples one pixel in from each tile's left edge: x = 1, 201 and 401.
        EXPECT_EQ(image.pixel(k * 200 + 1, 100), ring) << k;
    }
    // Set 0's first element lies in all three sets: its glyph shows the other colours too.
    const QRect firstCell(10, 25, 36, 52);
    for (int k = 1; k < 3; ++k) {
        EXPECT_GT(CountPixels(image, firstCell, ToQRgb(workspace.collection.GetSet(k)->color)), 20)
            << k;
    }
}

TEST_F(ScreenshotTest, HoveredElementGetsARedFrameInSquareMode) {
    workspace.SetElementShape(ElementShape::kSquares);
    workspace.collection.GetSet(1)->hoverIndex = 0;
    const QImage image = Render("overview-squares-hover");
    EXPECT_GT(CountPixels(image, QRect(210, 25, 30, 30), qRgb(255, 0, 0)), 60);
    // The same place one tile to the left must stay free of red, so set 1's hover does not show in
    // set 0.
    EXPECT_EQ(CountPixels(image, QRect(10, 25, 30, 30), qRgb(255, 0, 0)), 0);
}

}  // namespace
