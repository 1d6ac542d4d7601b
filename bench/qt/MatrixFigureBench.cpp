// Exporting the whole permutation matrix of 128 visible sets and 5,000 shown columns at
// 10-pixel cells (the smallest the view takes) as a figure: a PNG image, an SVG drawing and
// a PDF page, each made in memory as Export Figure makes it. Baselines in the same run: the
// PNG encoding alone of a white image of the figure's size (what the format costs whatever
// is drawn), and one paint of the matrix view's window at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <random>

#include "core/model/Workspace.h"
#include "qt/FigureWriter.h"
#include "qt/PngEncoder.h"
#include "qt/QtDrawContext.h"
#include "qt/ViewFigures.h"
#include "render/matrix/MatrixRenderer.h"

namespace {

constexpr int kSets = 128;
constexpr int kColumns = 5000;
constexpr int kCellSize = 10;

// 5,000 elements, each in its own random selection of the 128 sets (each set holding it
// with probability 0.1), so that every element is a column of its own.
struct CScene {
    CWorkspace workspace{1u};
    CSize size;

    CScene() {
        std::mt19937 random(11u);
        std::bernoulli_distribution holds(0.1);
        std::uniform_int_distribution<int> anySet(0, kSets - 1);
        std::vector<std::vector<std::string>> sets(kSets);
        for (int e = 0; e < kColumns; ++e) {
            bool any = false;
            for (int k = 0; k < kSets; ++k) {
                if (holds(random)) {
                    sets[static_cast<std::size_t>(k)].push_back("GENE" + std::to_string(e));
                    any = true;
                }
            }
            if (!any) {
                sets[static_cast<std::size_t>(anySet(random))].push_back("GENE" +
                                                                         std::to_string(e));
            }
        }
        {
            CMembershipBatch batch(workspace.collection);
            for (int k = 0; k < kSets; ++k) {
                workspace.collection.AddSetFromList("pathway_" + std::to_string(k),
                                                    sets[static_cast<std::size_t>(k)]);
            }
        }
        workspace.matrix.SetColumnOrder(ColumnOrder::ByName);
        workspace.matrix.Rebuild();
        size = MatrixFigureSize(workspace, kCellSize, true);
    }

    bool Complete() const { return workspace.matrix.GetVisibleColumnCount() == kColumns; }
};

CScene& Scene() {
    static CScene scene;
    return scene;
}

void Export(benchmark::State& state, FigureFormat format) {
    CScene& scene = Scene();
    if (!scene.Complete()) {
        state.SkipWithError("fewer shown columns than wanted");
        return;
    }
    const CFigureRequest request{format, scene.size.cx, scene.size.cy, 1, "bench"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        QByteArray out;
        std::string error;
        const bool made = MakeFigure(
            request,
            [&](QPainter& painter, std::string&) {
                PaintMatrixFigure(painter, scene.workspace, kCellSize, true);
                return true;
            },
            out, error);
        if (!made) {
            state.SkipWithError(error.c_str());
            return;
        }
        bytes = static_cast<std::size_t>(out.size());
        benchmark::DoNotOptimize(out.constData());
    }
    state.counters["width"] = scene.size.cx;
    state.counters["height"] = scene.size.cy;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_MatrixFigurePng(benchmark::State& state) {
    Export(state, FigureFormat::kPng);
}
void BM_MatrixFigureSvg(benchmark::State& state) {
    Export(state, FigureFormat::kSvg);
}
void BM_MatrixFigurePdf(benchmark::State& state) {
    Export(state, FigureFormat::kPdf);
}

// Baselines: the PNG encoding of a white picture of the same size, by Qt's own writer and
// by the figures' encoder.
void BM_BlankPngOfTheSameSize_Qt(benchmark::State& state) {
    CScene& scene = Scene();
    QImage image(scene.size.cx, scene.size.cy, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(out.constData());
    }
}
void BM_BlankPngOfTheSameSize_Figures(benchmark::State& state) {
    CScene& scene = Scene();
    QImage image(scene.size.cx, scene.size.cy, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QByteArray out;
        std::string error;
        EncodePng(image, out, error);
        benchmark::DoNotOptimize(out.constData());
    }
}

// Baseline: one paint of the window's matrix view at 1920 x 1080, at the same cells.
void BM_MatrixWindowPaint(benchmark::State& state) {
    CScene& scene = Scene();
    QImage image(1920, 1080, QImage::Format_RGB32);
    CMatrixLayout layout(scene.workspace.matrix);
    layout.SetCellSize(kCellSize);
    CMatrixRenderer renderer(scene.workspace, layout);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        CQtDrawContext dc(painter);
        renderer.Draw(dc, CMatrixWindow{0, 0, 1920, 1080});
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_MatrixFigurePng)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatrixFigureSvg)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatrixFigurePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BlankPngOfTheSameSize_Qt)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BlankPngOfTheSameSize_Figures)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MatrixWindowPaint)->Unit(benchmark::kMillisecond);

}  // namespace
