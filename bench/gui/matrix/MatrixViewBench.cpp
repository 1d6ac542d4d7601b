// The real matrix view on the offscreen platform, shown at 1920 x 1080.
//
// Hover: 40 visible sets and 2,000 shown columns; each step moves the pointer onto the next
// column of a set row and lasts until the repaint it causes has finished. Measured with the
// event sent straight to the viewport and with the event posted and the event loop run until
// the paint came. Baseline in the same run: the renderer's draw of the same picture into an
// image of the viewport's size, without the widget.
//
// Scrolling at scale: 100 visible sets and 300 shown columns, taller and wider than the
// view. Each step moves the vertical (or horizontal) scroll bar one row (column) on, back
// to the start at the end, and lasts until the repaint has finished; hover steps move the
// pointer from cell to cell with the view scrolled to the middle both ways. The slowest
// step is reported beside the mean. Baseline in the same run: the renderer's draw of the
// same windows into an image of the viewport's size.
//
// Rebuild: 128 sets of 2,000 elements, after a set ordering, with the default column
// clustering, measuring, cell sizing and the repaint. Baseline in the same run: the model's
// rebuild alone (grouping, columns and the clustering) after the same ordering; what the
// view adds on top is its measuring draw and one shown draw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "gui/app/TavrinDoc.h"
#include "gui/matrix/PermMatrixView.h"
#include "qt/QtDrawContext.h"
#include "support/BenchData.h"
#include "support/SilentServices.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kHoverSets = 40;
constexpr int kHoverColumns = 2000;
constexpr int kScaleSets = 100;
constexpr int kScaleColumns = 300;

// Counts the paints that reach a widget.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// columns distinct membership patterns over setCount sets (each set holding an element
// with probability p), one element each.
std::vector<std::vector<std::string>> DistinctPatterns(int setCount = kHoverSets,
                                                       int columns = kHoverColumns,
                                                       double p = 0.3) {
    std::mt19937 random(7u);
    std::bernoulli_distribution holds(p);
    std::set<std::vector<int>> seen;
    std::vector<std::vector<std::string>> sets(static_cast<std::size_t>(setCount));
    while (static_cast<int>(seen.size()) < columns) {
        std::vector<int> members;
        for (int k = 0; k < setCount; ++k) {
            if (holds(random))
                members.push_back(k);
        }
        if (members.empty() || !seen.insert(members).second)
            continue;
        for (int k : members) {
            sets[static_cast<std::size_t>(k)].push_back("GENE" + std::to_string(seen.size()));
        }
    }
    return sets;
}

// A workspace with its sets and a shown view of it, rebuilt once.
struct CViewScene {
    explicit CViewScene(const std::vector<std::vector<std::string>>& sets) {
        {
            CMembershipBatch batch(workspace.collection);
            for (std::size_t s = 0; s < sets.size(); ++s)
                workspace.collection.AddSetFromList("set" + std::to_string(s), sets[s]);
        }
        view = std::make_unique<CPermMatrixView>(workspace, document, nullptr, files, messages);
        view->resize(kWidth, kHeight);
        view->show();
        QCoreApplication::processEvents();
        view->RebuildMatrix();
        QCoreApplication::processEvents();
    }

    // The middle of the glyph cell of the column at this screen position (every column is
    // shown, so positions are column indices).
    QPoint OverHeader(int position) const {
        const int s = view->Layout().CellSize();
        return {position * s + s / 2, view->Layout().LabelBand() + s / 2};
    }
    // The middle of the column's first filled cell: a cell hover that redraws.
    QPoint OverFilledCell(int position) const {
        const CPermMatrix& m = workspace.matrix;
        int set = 0;
        while (
            !m.Membership()[static_cast<std::size_t>(position)].Test(static_cast<std::size_t>(set)))
            ++set;
        const int s = view->Layout().CellSize();
        return {position * s + s / 2, view->Layout().GridTop() + m.RowOfSet(set) * s + s / 2};
    }
    // The next screen position of a column fully on show; it never repeats the last one,
    // also from one run of a benchmark to the next, so every step changes the hover.
    int NextPosition() {
        const int positions = (view->viewport()->width() - view->Layout().SetLabelWidth()) /
                              view->Layout().CellSize();
        position = (position + 1) % positions;
        return position;
    }

    CWorkspace workspace{1u};
    CTavrinDoc document;
    CNoFiles files;
    CNoMessages messages;
    std::unique_ptr<CPermMatrixView> view;
    int position = 0;
};

// Made on first use and destroyed in main while the application still exists.
std::unique_ptr<CViewScene> hoverScene;
std::unique_ptr<CViewScene> rebuildScene;

CViewScene& HoverScene() {
    if (!hoverScene)
        hoverScene = std::make_unique<CViewScene>(DistinctPatterns());
    return *hoverScene;
}

void MoveTo(QWidget* port, const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, port->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(port, &move);
}

void ReportHover(benchmark::State& state, const CViewScene& scene, long long paints) {
    state.counters["columns"] = scene.workspace.matrix.GetVisibleColumnCount();
    state.counters["cell"] = scene.view->Layout().CellSize();
    state.counters["paints/hover"] =
        static_cast<double>(paints) / static_cast<double>(state.iterations());
}

using Target = QPoint (CViewScene::*)(int position) const;

// Sends the move straight to the viewport; the view repaints before the call returns.
void HoverSent(benchmark::State& state, Target target) {
    CViewScene& scene = HoverScene();
    QWidget* port = scene.view->viewport();
    CPaintCounter counter(port);
    for (auto _ : state) {
        const int position = scene.NextPosition();
        MoveTo(port, (scene.*target)(position));
    }
    ReportHover(state, scene, counter.paints);
}

// Posts the move and runs the event loop until the viewport has been painted.
void HoverPosted(benchmark::State& state, Target target) {
    CViewScene& scene = HoverScene();
    QWidget* port = scene.view->viewport();
    CPaintCounter counter(port);
    for (auto _ : state) {
        const int position = scene.NextPosition();
        const QPoint point = (scene.*target)(position);
        const long long before = counter.paints;
        QCoreApplication::postEvent(
            port, new QMouseEvent(QEvent::MouseMove, point, port->mapToGlobal(point), Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier));
        while (counter.paints == before)
            QCoreApplication::processEvents();
    }
    ReportHover(state, scene, counter.paints);
}

// The same pictures drawn by the renderer alone into an image of the viewport's size.
void HoverBaseline(benchmark::State& state, Target target) {
    CViewScene& scene = HoverScene();
    CPermMatrix& matrix = scene.workspace.matrix;
    QWidget* port = scene.view->viewport();
    CMatrixLayout& layout = scene.view->Layout();
    CMatrixRenderer renderer(scene.workspace, layout);
    CMatrixHover hover;
    QImage image(port->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        const int position = scene.NextPosition();
        const QPoint point = (scene.*target)(position);
        hover = layout.HoverAt(point.x(), point.y()).value_or(hover);
        benchmark::DoNotOptimize(layout.HitAt(point.x(), point.y()));
        image.fill(Qt::white);
        QPainter painter(&image);
        CQtDrawContext dc(painter);
        renderer.Draw(dc, {0, 0, port->width(), port->height()}, hover);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["columns"] = matrix.GetVisibleColumnCount();
}

BENCHMARK_CAPTURE(HoverSent, Header, &CViewScene::OverHeader)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HoverPosted, Header, &CViewScene::OverHeader)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HoverBaseline, Header, &CViewScene::OverHeader)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HoverSent, Cell, &CViewScene::OverFilledCell)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HoverPosted, Cell, &CViewScene::OverFilledCell)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HoverBaseline, Cell, &CViewScene::OverFilledCell)->Unit(benchmark::kMillisecond);

std::unique_ptr<CViewScene> scaleScene;

CViewScene& ScaleScene() {
    if (!scaleScene) {
        scaleScene = std::make_unique<CViewScene>(DistinctPatterns(kScaleSets, kScaleColumns, 0.1));
        scaleScene->view->resize(1600, 1000);
        QCoreApplication::processEvents();
        scaleScene->view->RebuildMatrix();
        QCoreApplication::processEvents();
    }
    return *scaleScene;
}

// Times each step of the loop so that the slowest one can be reported too.
class CStepClock {
public:
    void Start() { start_ = std::chrono::steady_clock::now(); }
    void Stop() {
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start_;
        slowest_ = std::max(slowest_, took.count());
    }
    void Report(benchmark::State& state, const CViewScene& scene) const {
        state.counters["slowest_ms"] = slowest_;
        state.counters["sets"] = scene.workspace.collection.CountVisible();
        state.counters["columns"] = scene.workspace.matrix.GetVisibleColumnCount();
        state.counters["cell"] = scene.view->Layout().CellSize();
    }

private:
    std::chrono::steady_clock::time_point start_;
    double slowest_ = 0;
};

// One row or column further, or back to the start from the end.
void StepOn(QScrollBar* bar) {
    if (bar->value() == bar->maximum()) {
        bar->setValue(0);
    } else {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

QScrollBar* Bar(const CViewScene& scene, Qt::Orientation orientation) {
    return orientation == Qt::Vertical ? scene.view->verticalScrollBar()
                                       : scene.view->horizontalScrollBar();
}

// Scrolls and runs the event loop until the viewport has been painted.
void Scroll(benchmark::State& state, Qt::Orientation orientation) {
    CViewScene& scene = ScaleScene();
    QWidget* port = scene.view->viewport();
    QScrollBar* bar = Bar(scene, orientation);
    if (bar->maximum() <= 0) {
        state.SkipWithError("nothing to scroll");
        return;
    }
    CPaintCounter counter(port);
    CStepClock clock;
    for (auto _ : state) {
        clock.Start();
        const long long before = counter.paints;
        StepOn(bar);
        while (counter.paints == before)
            QCoreApplication::processEvents();
        clock.Stop();
    }
    clock.Report(state, scene);
}

// The renderer alone draws the windows the scroll steps show.
void ScrollBaseline(benchmark::State& state, Qt::Orientation orientation) {
    CViewScene& scene = ScaleScene();
    QWidget* port = scene.view->viewport();
    QScrollBar* bar = Bar(scene, orientation);
    CMatrixRenderer renderer(scene.workspace, scene.view->Layout());
    QImage image(port->size(), QImage::Format_RGB32);
    CStepClock clock;
    for (auto _ : state) {
        clock.Start();
        StepOn(bar);
        image.fill(Qt::white);
        QPainter painter(&image);
        const CMatrixWindow window = scene.view->Window();
        painter.translate(-window.left, -window.top);
        CQtDrawContext dc(painter);
        renderer.Draw(dc, window);
        benchmark::DoNotOptimize(image.constBits());
        clock.Stop();
    }
    clock.Report(state, scene);
}

// The pointer from one filled cell to the next, scrolled to the middle both ways.
void HoverScrolled(benchmark::State& state, bool baseline) {
    CViewScene& scene = ScaleScene();
    CPermMatrixView& view = *scene.view;
    QWidget* port = view.viewport();
    for (QScrollBar* bar : {view.verticalScrollBar(), view.horizontalScrollBar()})
        bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    CMatrixLayout& layout = view.Layout();
    const int s = layout.CellSize();
    std::vector<QPoint> cells;
    for (int y = layout.GridTop() + s / 2; y < port->height(); y += s) {
        for (int x = s / 2; x < port->width() - 300; x += s) {
            const std::optional<CMatrixHit> hit =
                layout.HitAt(x + view.ScrollX(), y + view.ScrollY());
            if (hit && hit->code == HitCode::Cell)
                cells.push_back({x, y});
        }
    }
    CMatrixRenderer renderer(scene.workspace, layout);
    CMatrixHover hover;
    QImage image(port->size(), QImage::Format_RGB32);
    CStepClock clock;
    std::size_t next = 0;
    for (auto _ : state) {
        const QPoint point = cells[next++ % cells.size()];
        clock.Start();
        if (baseline) {
            hover = layout.HoverAt(point.x() + view.ScrollX(), point.y() + view.ScrollY())
                        .value_or(hover);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(-view.ScrollX(), -view.ScrollY());
            CQtDrawContext dc(painter);
            renderer.Draw(dc, view.Window(), hover);
            benchmark::DoNotOptimize(image.constBits());
        } else {
            MoveTo(port, point);
        }
        clock.Stop();
    }
    state.counters["cells"] = static_cast<double>(cells.size());
    clock.Report(state, scene);
}

BENCHMARK_CAPTURE(Scroll, Down, Qt::Vertical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScrollBaseline, Down, Qt::Vertical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scroll, Right, Qt::Horizontal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScrollBaseline, Right, Qt::Horizontal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HoverScrolled, View, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HoverScrolled, Baseline, true)->Unit(benchmark::kMillisecond);

CViewScene& RebuildScene() {
    if (!rebuildScene)
        rebuildScene =
            std::make_unique<CViewScene>(SkewedCollection(128, 2000, 6000, 0.6, 20261222));
    return *rebuildScene;
}

// Alternates two set orderings, so that every rebuild follows a real change of order.
void OrderSets(CWorkspace& workspace, long long step) {
    if (step % 2 == 0) {
        SortSetsByCardinality(workspace.collection);
    } else {
        SortSetsByName(workspace.collection);
    }
}

void ReportRebuild(benchmark::State& state, const CWorkspace& workspace) {
    state.counters["sets"] = workspace.collection.GetCount();
    state.counters["columns"] = workspace.matrix.GetColumnCount();
}

void BM_RebuildAfterSetOrdering_View(benchmark::State& state) {
    CViewScene& scene = RebuildScene();
    long long step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OrderSets(scene.workspace, step++);
        state.ResumeTiming();
        scene.view->RebuildMatrix();
    }
    ReportRebuild(state, scene.workspace);
}
BENCHMARK(BM_RebuildAfterSetOrdering_View)->Unit(benchmark::kMillisecond)->MinTime(4.0);

void BM_RebuildBaseline_ModelAlone(benchmark::State& state) {
    CViewScene& scene = RebuildScene();
    long long step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OrderSets(scene.workspace, step++);
        state.ResumeTiming();
        scene.workspace.matrix.Rebuild();
    }
    ReportRebuild(state, scene.workspace);
}
BENCHMARK(BM_RebuildBaseline_ModelAlone)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace

void ReleaseBenchWidgets() {
    hoverScene.reset();
    scaleScene.reset();
    rebuildScene.reset();
}
