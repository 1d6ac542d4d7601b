// One draw of the permutation matrix of 40 visible sets and 2,000 shown columns into a
// 1920 x 1080 image through the Qt draw context, sized as the view sizes it. Baselines in
// the same run: the same draw with every shape handed to the painter (which clips them
// itself), and a first draw with an empty text-extent cache, which is what every draw would
// cost without the cache.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <limits>
#include <random>

#include "core/model/SetCollection.h"
#include "qt/QtDrawContext.h"
#include "render/matrix/MatrixRenderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSets = 40;
constexpr int kPatterns = 2000;
constexpr int kRepeats = 1000;  // elements sharing an earlier element's sets

class CUnculledDrawContext : public CQtDrawContext {
public:
    using CQtDrawContext::CQtDrawContext;
    CRect GetClipBox() const override {
        constexpr int kFar = std::numeric_limits<int>::max() / 2;
        return {-kFar, -kFar, kFar, kFar};
    }
};

// 2,000 distinct membership patterns over 40 sets (each set holding an element with
// probability 0.3), and 1,000 further elements repeating some of them.
void Load(CWorkspace& workspace) {
    std::mt19937 random(7u);
    std::bernoulli_distribution holds(0.3);
    std::vector<std::vector<std::string>> sets(kSets);
    std::vector<std::vector<int>> patterns;
    for (int e = 0; e < kPatterns; ++e) {
        std::vector<int> members;
        while (members.empty()) {
            for (int k = 0; k < kSets; ++k) {
                if (holds(random))
                    members.push_back(k);
            }
        }
        patterns.push_back(members);
    }
    std::uniform_int_distribution<int> pick(0, kPatterns - 1);
    for (int e = 0; e < kPatterns + kRepeats; ++e) {
        const auto& members = patterns[static_cast<std::size_t>(e < kPatterns ? e : pick(random))];
        for (int k : members)
            sets[static_cast<std::size_t>(k)].push_back("GENE" + std::to_string(e));
    }
    CMembershipBatch batch(workspace.collection);
    for (int k = 0; k < kSets; ++k) {
        workspace.collection.AddSetFromList("set" + std::to_string(k),
                                            sets[static_cast<std::size_t>(k)]);
    }
}

struct CScene {
    CWorkspace workspace{1u};
    CMatrixLayout layout{workspace.matrix};
    CMatrixHover hover;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};

    CScene() {
        Load(workspace);
        workspace.matrix.SetColumnOrder(ColumnOrder::ByName);
        workspace.matrix.Rebuild();
        CMatrixRenderer renderer(workspace, layout);
        Paint<CQtDrawContext>(renderer);
        layout.ComputeCellSize(kWidth, kHeight);
    }

    template <typename Context>
    void Paint(CMatrixRenderer& renderer) {
        image.fill(Qt::white);
        QPainter painter(&image);
        Context dc(painter);
        renderer.Draw(dc, {0, 0, kWidth, kHeight}, hover);
    }
};

void Run(benchmark::State& state, bool culled, bool cached, bool hover) {
    CScene scene;
    CPermMatrix& matrix = scene.workspace.matrix;
    if (matrix.GetVisibleColumnCount() < kPatterns) {
        state.SkipWithError("fewer shown columns than wanted");
        return;
    }
    if (hover) {
        // A filled cell near the middle of the image.
        for (int c = 0; c < matrix.GetColumnCount(); ++c) {
            if (matrix.ScreenColumn(c) >= 90 &&
                matrix.Membership()[static_cast<std::size_t>(c)].Test(5)) {
                scene.hover = {5, c};
                break;
            }
        }
    }
    CMatrixRenderer renderer(scene.workspace, scene.layout);
    for (auto _ : state) {
        if (!cached)
            renderer.ClearTextCache();
        if (culled) {
            scene.Paint<CQtDrawContext>(renderer);
        } else {
            scene.Paint<CUnculledDrawContext>(renderer);
        }
        benchmark::DoNotOptimize(scene.image.constBits());
    }
    state.counters["columns"] = matrix.GetVisibleColumnCount();
    state.counters["cell"] = scene.layout.CellSize();
}

void BM_MatrixDraw(benchmark::State& state) {
    Run(state, true, true, false);
}
void BM_MatrixDraw_CellHover(benchmark::State& state) {
    Run(state, true, true, true);
}
void BM_MatrixDraw_Unculled(benchmark::State& state) {
    Run(state, false, true, false);
}
void BM_MatrixDraw_EmptyTextCache(benchmark::State& state) {
    Run(state, true, false, false);
}

// A repaint of the view's window of 100 sets by 300 columns, on the view's glyph cache, in
// the dot style and (the baseline) in grey squares.
void RepaintHundredByThreeHundred(benchmark::State& state, MatrixCellStyle cells) {
    CWorkspace workspace{1u};
    std::mt19937 random(7);
    std::vector<std::vector<std::string>> sets(100);
    for (int e = 0; e < 300; ++e) {
        std::uniform_int_distribution<int> pick(0, 99);
        for (int n = 0; n < 1 + e % 6; ++n) {
            sets[static_cast<std::size_t>(pick(random))].push_back("E" + std::to_string(e));
        }
    }
    {
        CMembershipBatch batch(workspace.collection);
        for (int k = 0; k < 100; ++k) {
            workspace.collection.AddSetFromList("set" + std::to_string(k),
                                                sets[static_cast<std::size_t>(k)]);
        }
    }
    workspace.matrix.SetColumnOrder(ColumnOrder::BySize);
    workspace.matrix.Rebuild();
    CMatrixLayout layout(workspace.matrix);
    CMatrixLook look;
    look.cells = cells;
    layout.SetLook(look);
    CMatrixRenderer renderer(workspace, layout);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    CQtDrawContext::GlyphCache glyphs;
    const auto paint = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        CQtDrawContext dc(painter, &glyphs);
        renderer.Draw(dc, {0, 0, kWidth, kHeight});
    };
    paint();
    layout.ComputeCellSize(kWidth, kHeight);
    paint();
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["columns"] = workspace.matrix.GetVisibleColumnCount();
    state.counters["cell"] = layout.CellSize();
}

void BM_Repaint100x300_Dots(benchmark::State& state) {
    RepaintHundredByThreeHundred(state, MatrixCellStyle::kDotsAndLines);
}
void BM_Repaint100x300_GreySquares(benchmark::State& state) {
    RepaintHundredByThreeHundred(state, MatrixCellStyle::kGreySquares);
}

BENCHMARK(BM_Repaint100x300_Dots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint100x300_GreySquares)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixDraw_CellHover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixDraw_Unculled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixDraw_EmptyTextCache)->Unit(benchmark::kMillisecond);

}  // namespace
