// The overview figure of the generator's 128 sets of 20,000 names (2.56 million glyphs), at
// the size render overview takes without --size, painted into an image as the PNG figure
// paints it: tiles side by side, each on a picture of its own, with the glyph tiles the
// threads share. Baseline in the same run: the same figure painted one tile after another in
// place with every glyph drawn, which a painter that is not on whole pixels of an image
// (a translated one, an SVG) gets. Run with TAVRIN_THREADS=1, under taskset -c 0,1 and with
// --busy for the other figures.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "core/model/Workspace.h"
#include "qt/ViewFigures.h"
#include "support/BenchData.h"

namespace {

struct CScene {
    CWorkspace workspace{1u};
    CSize size;
    bool capped = false;

    CScene() {
        {
            CMembershipBatch batch(workspace.collection);
            int s = 0;
            for (const auto& names : GoLikeCollection()) {
                workspace.collection.AddSetFromList("set" + std::to_string(s++), names);
            }
        }
        size = NaturalOverviewFigureSize(workspace, true, kMaxFigureSide, capped);
    }
};

CScene& Scene() {
    static CScene scene;
    return scene;
}

void Label(benchmark::State& state, const CScene& scene) {
    state.SetLabel(std::to_string(scene.size.cx) + " x " + std::to_string(scene.size.cy) +
                   (scene.capped ? ", cut" : ", every element shown"));
}

void BM_OverviewFigure(benchmark::State& state) {
    CScene& scene = Scene();
    QImage image(scene.size.cx, scene.size.cy, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintOverviewFigure(painter, scene.workspace, scene.size.cx, scene.size.cy, true);
    }
    Label(state, scene);
}

void BM_OverviewFigureInPlaceBaseline(benchmark::State& state) {
    CScene& scene = Scene();
    QImage image(scene.size.cx + 1, scene.size.cy, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(1, 0);
        PaintOverviewFigure(painter, scene.workspace, scene.size.cx, scene.size.cy, true);
    }
    Label(state, scene);
}

// The size search alone: the layouts of the natural size.
void BM_OverviewFigureSize(benchmark::State& state) {
    CScene& scene = Scene();
    bool capped = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            NaturalOverviewFigureSize(scene.workspace, true, kMaxFigureSide, capped));
    }
    Label(state, scene);
}

}  // namespace

BENCHMARK(BM_OverviewFigure)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OverviewFigureInPlaceBaseline)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_OverviewFigureSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
