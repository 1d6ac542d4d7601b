// One repaint of the matrix of 100 visible sets and 300 shown columns with the attribute
// band of a numeric attribute under the size bars and two queries' shares on the bars,
// painted into an image with Qt; the baseline in the same run is the repaint of the same
// matrix without band or queries. "Cold" repaints come from a new renderer each time, so the
// band's per-column statistics are computed afresh, as the first repaint after a change
// needs them; the others are the repaints of a pointer's hover, which keep them. And the
// window's repaint of the GO-like matrix (128 sets of up to 20,000 names, about 28,830
// columns) with two queries' shares, and with the band too, against the same without.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <optional>
#include <random>

#include "core/attributes/QueryMarks.h"
#include "core/model/Workspace.h"
#include "qt/QtDrawContext.h"
#include "render/matrix/MatrixRenderer.h"
#include "support/BenchWorkspace.h"
#include "support/TempDir.h"

namespace {

constexpr int kSets = 100;
constexpr int kPatterns = 300;
constexpr int kPerPattern = 12;

// 300 random patterns of the 100 sets, twelve elements each, with a value per element.
struct CScene {
    CWorkspace workspace{1u};
    CTempDir dir;

    CScene() {
        std::mt19937 random(3u);
        std::bernoulli_distribution holds(0.08);
        std::normal_distribution<double> value(0, 1.5);
        std::vector<std::vector<std::string>> sets(kSets);
        std::string table = "gene\tlfc\n";
        for (int p = 0; p < kPatterns; ++p) {
            std::vector<int> members;
            for (int k = 0; k < kSets; ++k) {
                if (holds(random) || (k == p % kSets && members.empty())) {
                    members.push_back(k);
                }
            }
            for (int i = 0; i < kPerPattern; ++i) {
                const std::string name = std::string("G")
                                             .append(std::to_string(p))
                                             .append("_")
                                             .append(std::to_string(i));
                for (const int k : members) {
                    sets[static_cast<std::size_t>(k)].push_back(name);
                }
                table.append(name).append("\t").append(std::to_string(value(random))).append("\n");
            }
        }
        {
            CMembershipBatch batch(workspace.collection);
            for (int k = 0; k < kSets; ++k) {
                workspace.collection.AddSetFromList("set" + std::to_string(k),
                                                    sets[static_cast<std::size_t>(k)]);
            }
        }
        workspace.matrix.SetColumnOrder(ColumnOrder::ByName);
        workspace.matrix.Rebuild();
        workspace.attributes.Load({dir.Write("lfc.tsv", table), "", false},
                                  workspace.matrix.UniverseNames());
    }
};

CScene& Scene() {
    static CScene scene;
    return scene;
}

void Repaint(benchmark::State& state, bool withBand, bool cold) {
    CWorkspace& workspace = Scene().workspace;
    workspace.bandAttribute = withBand ? "lfc" : "";
    workspace.queryMarks.clear();
    if (withBand) {
        AddQueryMark(workspace.queryMarks, workspace.attributes, "lfc > 1");
        AddQueryMark(workspace.queryMarks, workspace.attributes, "lfc < -1");
    }
    CMatrixLayout layout(workspace.matrix);
    layout.SetCellSize(10);
    std::optional<CMatrixRenderer> renderer;
    renderer.emplace(workspace, layout);
    QImage image(1920, 1400, QImage::Format_RGB32);
    for (auto _ : state) {
        if (cold) {
            renderer.emplace(workspace, layout);
        }
        QPainter painter(&image);
        CQtDrawContext dc(painter);
        renderer->Draw(dc, {0, 0, 1920, 1400});
    }
    state.counters["columns"] = workspace.matrix.GetVisibleColumnCount();
}

void BM_RepaintMatrix(benchmark::State& state) {
    Repaint(state, false, false);
}
BENCHMARK(BM_RepaintMatrix)->Unit(benchmark::kMillisecond);

void BM_RepaintMatrixWithBandAndQueries(benchmark::State& state) {
    Repaint(state, true, false);
}
BENCHMARK(BM_RepaintMatrixWithBandAndQueries)->Unit(benchmark::kMillisecond);

void BM_RepaintMatrixCold(benchmark::State& state) {
    Repaint(state, false, true);
}
BENCHMARK(BM_RepaintMatrixCold)->Unit(benchmark::kMillisecond);

void BM_RepaintMatrixWithBandAndQueriesCold(benchmark::State& state) {
    Repaint(state, true, true);
}
BENCHMARK(BM_RepaintMatrixWithBandAndQueriesCold)->Unit(benchmark::kMillisecond);

// The GO-like workspace with a value per element (its position modulo 4) and, when asked,
// the queries v == 0 and v == 1 marked and the band of v drawn.
void RepaintLarge(benchmark::State& state, bool withQueries, bool withBand = false) {
    CWorkspace& workspace = GoLikeWorkspace();
    static const CTempDir dir;
    if (workspace.attributes.Empty()) {
        std::string table = "gene\tv\n";
        int next = 0;
        for (const std::string& name : workspace.matrix.UniverseNames()) {
            table.append(name).append("\t").append(std::to_string(next++ % 4)).append("\n");
        }
        workspace.attributes.Load({dir.Write("v.tsv", table), "", false},
                                  workspace.matrix.UniverseNames());
    }
    workspace.queryMarks.clear();
    workspace.bandAttribute = withBand ? "v" : "";
    if (withQueries) {
        AddQueryMark(workspace.queryMarks, workspace.attributes, "v == 0");
        AddQueryMark(workspace.queryMarks, workspace.attributes, "v == 1");
    }
    CMatrixLayout layout(workspace.matrix);
    layout.SetCellSize(10);
    CMatrixRenderer renderer(workspace, layout);
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        CQtDrawContext dc(painter);
        renderer.Draw(dc, {0, 0, 1920, 1080});
    }
    state.counters["columns"] = workspace.matrix.GetVisibleColumnCount();
}

void BM_RepaintLargeMatrix(benchmark::State& state) {
    RepaintLarge(state, false);
}
BENCHMARK(BM_RepaintLargeMatrix)->Unit(benchmark::kMillisecond);

void BM_RepaintLargeMatrixWithQueries(benchmark::State& state) {
    RepaintLarge(state, true);
}
BENCHMARK(BM_RepaintLargeMatrixWithQueries)->Unit(benchmark::kMillisecond);

void BM_RepaintLargeMatrixWithQueriesAndBand(benchmark::State& state) {
    RepaintLarge(state, true, true);
}
BENCHMARK(BM_RepaintLargeMatrixWithQueriesAndBand)->Unit(benchmark::kMillisecond);

}  // namespace
