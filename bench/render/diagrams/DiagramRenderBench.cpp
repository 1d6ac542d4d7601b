// One repaint of a diagram view after a hover change: a 400 x 400 Fan or Venn diagram of
// three sets of 2,000 elements drawn into an image through the Qt draw context, with and
// without a hatched highlight, against the white fill that every repaint starts with.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "qt/QtDrawContext.h"
#include "render/diagrams/DiagramRenderer.h"
#include "support/BenchData.h"

namespace {

constexpr int kSide = 400;

struct Scene {
    Scene() {
        const auto sets = SkewedCollection(3, 2000, 4000, 0.6, 42u);
        CMembershipBatch batch(collection);
        for (std::size_t s = 0; s < sets.size(); ++s) {
            collection.AddSetFromList("set" + std::to_string(s), sets[s]);
        }
    }
    CSetCollection collection{1};
};

void DrawDiagram(benchmark::State& state, DiagramKind kind, int highlight) {
    static Scene scene;
    CDiagram diagram;
    diagram.SetSize(kSide, kSide);
    diagram.SetDiagram(scene.collection, kind, 0, 1, 2);
    diagram.SetHighlight(highlight);
    QImage image(kSide, kSide, QImage::Format_RGB32);
    const CDiagramRenderer renderer(scene.collection);
    for (auto _ : state) {
        QPainter painter(&image);
        CQtDrawContext dc(painter);
        renderer.DrawView(dc, diagram);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_WhiteViewBaseline(benchmark::State& state) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        CQtDrawContext dc(painter);
        dc.FillSolidRect({0, 0, kSide, kSide}, kWhite);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Fan(benchmark::State& state) {
    DrawDiagram(state, DiagramKind::kFan, static_cast<int>(state.range(0)));
}
void BM_Venn(benchmark::State& state) {
    DrawDiagram(state, DiagramKind::kVenn, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_WhiteViewBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fan)->ArgName("highlight")->Arg(0)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Venn)->ArgName("highlight")->Arg(0)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
