// Drawing the overview of 128 sets of 2,000 elements into a 1920 x 1080 image through the
// Qt draw context, with the renderer skipping cells outside each view against the same
// drawing with every cell handed to the painter (which clips them itself); and with the
// glyphs copied from a tile cache against painting every one, on repaints (the cache kept
// from the paints before) and on first paints (the cache emptied before each); and with the
// rings of two marked queries, each matching about a third of the elements, against the same
// drawing without queries.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <limits>
#include <memory>

#include "core/attributes/QueryMarks.h"
#include "core/model/SetCollection.h"
#include "core/stats/EnrichmentBackground.h"
#include "qt/QtDrawContext.h"
#include "qt/support/OverviewScene.h"
#include "support/BenchData.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Reports an unbounded clip box, so the renderer draws every cell.
class CUnculledDrawContext : public CQtDrawContext {
public:
    using CQtDrawContext::CQtDrawContext;
    CRect GetClipBox() const override {
        constexpr int kFar = std::numeric_limits<int>::max() / 2;
        return {-kFar, -kFar, kFar, kFar};
    }
};

void Load(CWorkspace& workspace, const std::vector<std::vector<std::string>>& sets) {
    CMembershipBatch batch(workspace.collection);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        workspace.collection.AddSetFromList("set" + std::to_string(s), sets[s]);
    }
}

// How a scene's glyphs are drawn.
enum class Glyphs { Painted, Cached, FirstPaint };

// A value per element (its position among the distinct names, modulo 3), and the queries
// v == 0 and v == 1.
void MarkTwoQueries(CWorkspace& workspace) {
    const CTempDir dir;
    std::string table = "gene\tv\n";
    int next = 0;
    for (const std::string& name : DistinctLoadedElements(workspace.collection)) {
        table.append(name).append("\t").append(std::to_string(next++ % 3)).append("\n");
    }
    workspace.attributes.Load({dir.Write("v.tsv", table), "", false},
                              DistinctLoadedElements(workspace.collection));
    AddQueryMark(workspace.queryMarks, workspace.attributes, "v == 0");
    AddQueryMark(workspace.queryMarks, workspace.attributes, "v == 1");
}

void DrawScene(benchmark::State& state, int setCount, int setSize, int columns, bool culled,
               int shape, Glyphs glyphs = Glyphs::Painted, bool queries = false) {
    CWorkspace workspace(1u);
    workspace.SetElementShape(shape == 1 ? ElementShape::kCircles : ElementShape::kSquares);
    Load(workspace, SkewedCollection(setCount, setSize, 3 * setSize, 0.6, 42u));
    if (queries) {
        MarkTwoQueries(workspace);
    }
    const COverviewScene scene(workspace, kWidth, kHeight, columns);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    CQtDrawContext::GlyphCache cache;
    CQtDrawContext::GlyphCache* tiles = glyphs == Glyphs::Painted ? nullptr : &cache;
    COverviewScene::ContextFactory make;
    if (!culled) {
        make = [](QPainter& p) -> std::unique_ptr<CDrawContext> {
            return std::make_unique<CUnculledDrawContext>(p);
        };
    } else if (tiles != nullptr) {
        make = [tiles](QPainter& p) -> std::unique_ptr<CDrawContext> {
            return std::make_unique<CQtDrawContext>(p, tiles);
        };
    }
    auto paint = [&] {
        QPainter painter(&image);
        scene.Paint(painter, make);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    };
    if (glyphs == Glyphs::Cached) {
        paint();  // what a repaint finds in the cache
    }
    for (auto _ : state) {
        if (glyphs == Glyphs::FirstPaint) {
            cache.Clear();
        }
        paint();
    }
    state.counters["tiles"] = static_cast<double>(cache.TileCount());
}

// 128 tiles in 16 columns and 8 rows; each shows the cells that fit, the rest are clipped.
void BM_Overview128x2000(benchmark::State& state) {
    DrawScene(state, 128, 2000, 16, true, static_cast<int>(state.range(0)));
}
void BM_Overview128x2000_Unculled(benchmark::State& state) {
    DrawScene(state, 128, 2000, 16, false, static_cast<int>(state.range(0)));
}
void BM_Overview128x2000_CachedGlyphs(benchmark::State& state) {
    DrawScene(state, 128, 2000, 16, true, static_cast<int>(state.range(0)), Glyphs::Cached);
}
void BM_Overview128x2000_CachedGlyphsFirstPaint(benchmark::State& state) {
    DrawScene(state, 128, 2000, 16, true, static_cast<int>(state.range(0)), Glyphs::FirstPaint);
}
void BM_Overview128x2000_TwoQueries(benchmark::State& state) {
    DrawScene(state, 128, 2000, 16, true, static_cast<int>(state.range(0)), Glyphs::Painted, true);
}
// One tile of 2,000 elements over the whole image: every glyph visible.
void BM_OneTile2000AllVisible(benchmark::State& state) {
    DrawScene(state, 1, 2000, 1, true, static_cast<int>(state.range(0)));
}
void BM_OneTile2000AllVisible_CachedGlyphs(benchmark::State& state) {
    DrawScene(state, 1, 2000, 1, true, static_cast<int>(state.range(0)), Glyphs::Cached);
}

BENCHMARK(BM_Overview128x2000)->ArgName("shape")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overview128x2000_TwoQueries)
    ->ArgName("shape")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overview128x2000_CachedGlyphs)
    ->ArgName("shape")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overview128x2000_CachedGlyphsFirstPaint)
    ->ArgName("shape")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overview128x2000_Unculled)
    ->ArgName("shape")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTile2000AllVisible)
    ->ArgName("shape")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTile2000AllVisible_CachedGlyphs)
    ->ArgName("shape")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
