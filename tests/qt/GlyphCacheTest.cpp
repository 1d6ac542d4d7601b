// Glyphs copied from the Qt context's tile cache must give the very pixels that painting
// them gives, wherever they land, and the cache must stay out of the way where a copy
// could not.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/model/SetCollection.h"
#include "qt/QtDrawContext.h"
#include "qt/support/GuiApplication.h"
#include "qt/support/OverviewScene.h"
#include "render/treemap/SetRenderer.h"

namespace {

using GlyphCache = CQtDrawContext::GlyphCache;

// Where two pictures differ: the number of pixels and the first one, for the message.
std::string Difference(const QImage& a, const QImage& b) {
    // Unequal sizes end the comparison here, because the loops below read both pictures at a's
    // coordinates.
    if (a.size() != b.size()) {
        return "sizes differ";
    }
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (count++ == 0) {
                    first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    // Equal pictures give an empty string, which the tests compare with, so a failure prints the
    // details: three differing pixels, the first at x 12 and y 40, read "3 pixels differ, first at
    // (12, 40)".
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Sets of random sizes over a small universe, so that glyphs of many patterns, sizes and
// positions appear, and the same pattern in several sets' views.
void LoadRandomSets(CWorkspace& workspace, unsigned seed, int setCount) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution holds(0.4);
    CMembershipBatch batch(workspace.collection);
    for (int s = 0; s < setCount; ++s) {
        std::vector<std::string> elements;
        // Between 10 and 59 candidate names, each taken with probability 0.4. They are numbered
        // from g0 in each set, so the low numbers tend to be shared.
        const int universe = 10 + static_cast<int>(rng() % 50);
        for (int e = 0; e < universe; ++e) {
            if (holds(rng)) {
                elements.push_back("g" + std::to_string(e));
            }
        }
        // A name no other set gets: it keeps the set from being empty when the draws pick nothing,
        // and gives it an element that it shares with none.
        elements.push_back("own" + std::to_string(s));
        workspace.collection.AddSetFromList("set" + std::to_string(s), elements);
    }
}

// Supplies the pictures and the scene painting for comparing a null cache, the reference, with a
// GlyphCache. Equal pictures alone would not show whether tiles were used, which is why tests also
// look at TileCount.
class GlyphCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // Width and height are in logical units: 700 x 500 at ratio 2 gives 1400 x 1000 pixels, still
    // painted in 700 x 500 coordinates. The fill matters, since a new QImage holds uninitialised
    // pixels that could make two pictures differ.
    static QImage NewImage(int w, int h, qreal ratio = 1.0) {
        QImage image(static_cast<int>(w * ratio), static_cast<int>(h * ratio),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        return image;
    }

    // The scene painted directly, or through the cache when one is given.
    static QImage PaintScene(const COverviewScene& scene, GlyphCache* cache, qreal ratio = 1.0) {
        QImage image = NewImage(kWidth, kHeight, ratio);
        QPainter painter(&image);
        // Each context the scene asks for gets the same cache pointer, so tiles made in one
        // painting step can serve later ones; a null pointer gives the reference painting.
        scene.Paint(painter, [cache](QPainter& p) -> std::unique_ptr<CDrawContext> {
            return std::make_unique<CQtDrawContext>(p, cache);
        });
        painter.end();
        return image;
    }

    static constexpr int kWidth = 700;
    static constexpr int kHeight = 500;
};

// Runs five settings with four seeds each and paints each of the twenty scenes three times:
// without a cache, with an empty one, and with the one that the second painting filled. Both
// cached pictures must equal the uncached one.
TEST_F(GlyphCacheTest, CachedOverviewHasThePixelsOfThePaintedOne) {
    struct Case {
        const char* name;
        ElementShape shape;
        FilterMode filterMode;
        int filterThreshold;
        int hoverIndex;
        bool groupHighlight;
    } const cases[] = {
        {"circles", ElementShape::kCircles, FilterMode::Hide, 0, -1, false},
        {"squares", ElementShape::kSquares, FilterMode::Hide, 0, -1, false},
        {"circles filtered, hovered", ElementShape::kCircles, FilterMode::Hide, 2, 3, false},
        {"squares greyed out, hovered", ElementShape::kSquares, FilterMode::Grey, 3, 1, false},
        {"circles greyed out, group", ElementShape::kCircles, FilterMode::Grey, 2, -1, true},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            CWorkspace workspace(seed);
            workspace.SetElementShape(c.shape);
            LoadRandomSets(workspace, seed, 12);
            workspace.collection.groupMask.Set(0);
            for (int s = 0; s < workspace.collection.GetCount(); ++s) {
                CSet& set = *workspace.collection.GetSet(s);
                set.filterMode = c.filterMode;
                set.filterThreshold = c.filterThreshold;
                set.groupHighlight = c.groupHighlight;
            }
            workspace.collection.GetSet(0)->hoverIndex = c.hoverIndex;
            const COverviewScene scene(workspace, kWidth, kHeight, 4);

            const QImage painted = PaintScene(scene, nullptr);
            GlyphCache cache;
            const QImage cold = PaintScene(scene, &cache);
            // Without this check a cache that stored nothing would pass too, as the glyphs would
            // then be painted directly.
            ASSERT_GT(cache.TileCount(), 0);
            const QImage warm = PaintScene(scene, &cache);
            EXPECT_EQ(Difference(cold, painted), "");
            EXPECT_EQ(Difference(warm, painted), "");
        }
    }
}

// Every size from a single pixel up, at even and odd, positive and negative positions
// (centres round toward zero, so a glyph's circle can sit differently in its rect).
TEST_F(GlyphCacheTest, GlyphsOfAnySizeAndPositionMatchPainting) {
    // x lies in all four sets and y in a, c and d, so elements 0 and 1 of a give glyphs for four
    // and for three sets; the assertion on membershipCount pins the first.
    CWorkspace workspace(3u);
    workspace.collection.AddSetFromList("a", {"x", "y"});
    workspace.collection.AddSetFromList("b", {"x"});
    workspace.collection.AddSetFromList("c", {"x", "y"});
    workspace.collection.AddSetFromList("d", {"x", "y"});
    const CSet& a = *workspace.collection.GetSet(0);
    ASSERT_EQ(a.membershipCount[0], 4);

    for (const ElementShape shape : {ElementShape::kCircles, ElementShape::kSquares}) {
        workspace.SetElementShape(shape);
        const CSetRenderer renderer(workspace);
        GlyphCache cache;
        auto draw = [&](GlyphCache* glyphs) {
            QImage image = NewImage(400, 400);
            QPainter painter(&image);
            // A whole-pixel shift brings the negative coordinates into the picture: the smallest
            // left edge, -41 + 2, lands at 21, and the smallest top, 12 - 50, at 22.
            painter.translate(60, 60);
            CQtDrawContext dc(painter, glyphs);
            for (int w = 1; w <= 24; ++w) {
                for (const int h : {1, 2, 5, w, 17}) {
                    for (const int x : {-41, -40, 150 + w % 2}) {
                        const int y = 12 * w - 50;
                        // The left edge keeps the parity of x, since 2 * w is even. For w = 7 and
                        // x = -41 the glyph spans -27 to -20, an odd start below zero.
                        const CRect rect{x + 2 * w, y, x + 3 * w, y + h};
                        renderer.DrawElementGlyph(dc, a, rect, 0, false);
                        renderer.DrawElementGlyph(dc, a, rect, 1, true);
                    }
                }
            }
            return image;
        };
        const QImage painted = draw(nullptr);
        // The picture is dropped; this pass is run to fill the cache, so that the one compared
        // below starts with its tiles in place.
        draw(&cache);
        ASSERT_GT(cache.TileCount(), 0);
        EXPECT_EQ(Difference(draw(&cache), painted), "")
            << (shape == ElementShape::kCircles ? "circles" : "squares");
    }
}

// The cache is filled under the old colours and then kept, while the scene refers to the workspace
// and so sees the new ones. Tiles looked up without regard to colour would bring the old colours
// back.
TEST_F(GlyphCacheTest, RecolouredSetsReachTheirCachedGlyphs) {
    CWorkspace workspace(5u);
    LoadRandomSets(workspace, 5u, 8);
    const COverviewScene scene(workspace, kWidth, kHeight, 4);
    GlyphCache cache;
    PaintScene(scene, &cache);
    workspace.collection.GetSet(0)->color = Rgb(1, 2, 3);
    workspace.collection.GetSet(5)->color = Rgb(250, 0, 250);
    EXPECT_EQ(Difference(PaintScene(scene, &cache), PaintScene(scene, nullptr)), "");
}

// The limit of 6 * 4 * 30 * 30 comes to 21,600 bytes: six tiles of 30 x 30 pixels at 4 bytes each.
// The first pass begins with an empty cache and the second with whatever the first left, and the
// limit must hold after both.
TEST_F(GlyphCacheTest, FullCacheDropsTilesAndStillDrawsEveryGlyph) {
    CWorkspace workspace(7u);
    LoadRandomSets(workspace, 7u, 12);
    const COverviewScene scene(workspace, kWidth, kHeight, 4);
    // Room for a few tiles of 30-pixel cells only.
    GlyphCache cache(6 * 4 * 30 * 30);
    const QImage painted = PaintScene(scene, nullptr);
    EXPECT_EQ(Difference(PaintScene(scene, &cache), painted), "");
    EXPECT_GT(cache.TileCount(), 0);
    EXPECT_LE(cache.Bytes(), cache.MaxBytes());
    EXPECT_EQ(Difference(PaintScene(scene, &cache), painted), "");
    EXPECT_LE(cache.Bytes(), cache.MaxBytes());
}

// A copy would be resampled or blended differently on these targets, so they paint.
TEST_F(GlyphCacheTest, TargetsWhereACopyWouldDifferArePainted) {
    struct Case {
        const char* name;
        std::function<void(QPainter&)> setUp;
    } const cases[] = {
        {"half-pixel shift", [](QPainter& p) { p.translate(0.5, 0.25); }},
        {"scaled", [](QPainter& p) { p.scale(2.0, 2.0); }},
        {"rotated", [](QPainter& p) { p.rotate(10.0); }},
        {"translucent", [](QPainter& p) { p.setOpacity(0.5); }},
        {"xor", [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
    };
    CWorkspace workspace(9u);
    LoadRandomSets(workspace, 9u, 4);
    const CSet& set = *workspace.collection.GetSet(1);
    const CSetRenderer renderer(workspace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphCache cache;
        auto draw = [&](GlyphCache* glyphs) {
            QImage image = NewImage(200, 200);
            QPainter painter(&image);
            c.setUp(painter);
            CQtDrawContext dc(painter, glyphs);
            for (int e = 0; e < set.GetElementCount(); ++e) {
                // Six glyphs a row, 25 apart and 21 wide, so their rectangles leave 4 units
                // between them: element 8 sits at x 50, y 25.
                const int x = 25 * (e % 6);
                const int y = 25 * (e / 6);
                renderer.DrawElementGlyph(dc, set, {x, y, x + 21, y + 21}, e, false);
            }
            return image;
        };
        EXPECT_EQ(Difference(draw(&cache), draw(nullptr)), "");
        // Shows that the glyphs were painted, and not copied with the same result by luck.
        EXPECT_EQ(cache.TileCount(), 0);
    }
}

// One cache serves ratio 2 and then ratio 1, so when the last comparison starts it already holds
// tiles made for the denser picture; the assertion on TileCount makes sure of that.
TEST_F(GlyphCacheTest, HighDensityTargetsCopyTilesAtTheirPixelRatio) {
    CWorkspace workspace(4u);
    LoadRandomSets(workspace, 4u, 8);
    const COverviewScene scene(workspace, kWidth, kHeight, 4);
    GlyphCache cache;
    const QImage painted = PaintScene(scene, nullptr, 2.0);
    EXPECT_EQ(Difference(PaintScene(scene, &cache, 2.0), painted), "");
    ASSERT_GT(cache.TileCount(), 0);
    EXPECT_EQ(Difference(PaintScene(scene, &cache, 2.0), painted), "");
    // Tiles of one ratio never stand in for another.
    EXPECT_EQ(Difference(PaintScene(scene, &cache, 1.0), PaintScene(scene, nullptr, 1.0)), "");
}

// A figure exported as SVG keeps its glyphs as shapes, not as embedded pictures.
TEST_F(GlyphCacheTest, SvgExportPaintsGlyphsAsShapes) {
    CWorkspace workspace(2u);
    LoadRandomSets(workspace, 2u, 4);
    const COverviewScene scene(workspace, kWidth, kHeight, 2);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kWidth, kHeight));
    GlyphCache cache;
    QPainter painter(&svg);
    scene.Paint(painter, [&cache](QPainter& p) -> std::unique_ptr<CDrawContext> {
        return std::make_unique<CQtDrawContext>(p, &cache);
    });
    // The generator writes the document out when painting ends, so the buffer must not be read
    // earlier.
    painter.end();
    EXPECT_EQ(cache.TileCount(), 0);
    // indexOf gives -1 for text that is not found. The search for a path after it keeps an empty
    // document from passing.
    EXPECT_EQ(buffer.data().indexOf("<image"), -1);
    EXPECT_NE(buffer.data().indexOf("<path"), -1);
}

}  // namespace
