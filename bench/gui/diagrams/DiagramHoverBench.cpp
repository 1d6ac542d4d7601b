// The whole window on the offscreen platform, 1600 x 1000, with 128 sets of 20,000 elements
// loaded through the Open command and the Venn diagram of three of them in the selection
// panel.
//
// Hover: each step moves the pointer into the next of two regions of the diagram, whose
// elements fill the ranking panel's element list; timed until the view has handled the move,
// and until the window has also run every event it caused, repaints included.
//
// Baseline in the same run: fitting the element list's two columns by measuring every row
// it holds after such a hover, which is what each hover used to spend on the fitting alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <fstream>
#include <memory>

#include "core/model/Workspace.h"
#include "gui/app/ImportCommands.h"
#include "gui/app/TavrinApp.h"
#include "gui/diagrams/DiagramView.h"
#include "gui/frames/MainFrame.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"
#include "qt/AppSettings.h"
#include "support/BenchData.h"
#include "support/SilentServices.h"
#include "support/TempDir.h"
#include "support/WidgetBenchMain.h"

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// The started application with the sets loaded and the diagram shown.
struct CWindowScene {
    CWindowScene() : settings(QString::fromStdString(temp.PathOf("profile.ini"))) {
        const auto sets = GoLikeCollection();
        std::vector<std::string> paths;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            paths.push_back(temp.PathOf("set" + std::to_string(s) + ".txt"));
            std::ofstream file(paths.back());
            for (const std::string& name : sets[s]) {
                file << name << '\n';
            }
        }
        app = std::make_unique<CTavrinApp>(workspace, CAppServices{files, messages, settings});
        app->InitInstance({});
        CMainFrame& frame = *app->GetMainFrame();
        frame.resize(1600, 1000);
        frame.show();
        Settle();
        app->Imports().OpenSetFiles(paths);
        Settle();
        frame.GetSelectionPanel()->SetDiagramGroup(0, 1, 2);
        view = frame.GetSelectionPanel()->DiagramView();
        view->SetDiagram(DiagramKind::kVenn, 0, 1, 2);
        Settle();
        for (int region : {kRegionAB, kRegionBC}) {
            targets.push_back(PointIn(region));
        }
    }

    QPoint PointIn(int region) const {
        for (int y = 0; y < view->height(); ++y) {
            for (int x = 0; x < view->width(); ++x) {
                if (view->Diagram().HitTest(x, y) == region) {
                    return {x, y};
                }
            }
        }
        return {};
    }

    // Sends the move into the next region; the view handles it before the call returns.
    void SendNextHover() {
        next = (next + 1) % targets.size();
        const QPoint point = targets[next];
        QMouseEvent move(QEvent::MouseMove, point, view->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }

    CReportListCtrl& ElementList() const {
        return *app->GetMainFrame()->GetRankingPanel()->ElementList();
    }

    CTempDir temp;
    CWorkspace workspace{1u};
    CNoFiles files;
    CNoMessages messages;
    CAppSettings settings;
    std::unique_ptr<CTavrinApp> app;
    CDiagramView* view = nullptr;
    std::vector<QPoint> targets;
    std::size_t next = 0;
};

std::unique_ptr<CWindowScene> scene;

CWindowScene& Scene() {
    if (!scene) {
        scene = std::make_unique<CWindowScene>();
    }
    return *scene;
}

// The move handled: the highlight, the element list filled and fitted, the views told.
void BM_HoverOnDiagramRegion_Handled(benchmark::State& state) {
    CWindowScene& window = Scene();
    for (auto _ : state) {
        window.SendNextHover();
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = window.ElementList().topLevelItemCount();
}
BENCHMARK(BM_HoverOnDiagramRegion_Handled)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with the repaints it causes.
void BM_HoverOnDiagramRegion_Repainted(benchmark::State& state) {
    CWindowScene& window = Scene();
    for (auto _ : state) {
        window.SendNextHover();
        Settle();
    }
    state.counters["rows"] = window.ElementList().topLevelItemCount();
}
BENCHMARK(BM_HoverOnDiagramRegion_Repainted)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FitEveryRowBaseline(benchmark::State& state) {
    CWindowScene& window = Scene();
    window.SendNextHover();
    Settle();
    CReportListCtrl& list = window.ElementList();
    for (auto _ : state) {
        for (int column = 0; column < list.columnCount(); ++column) {
            // Public in the item view, where the tree view overrides it.
            benchmark::DoNotOptimize(
                static_cast<QAbstractItemView&>(list).sizeHintForColumn(column));
        }
    }
    state.counters["rows"] = list.topLevelItemCount();
}
BENCHMARK(BM_FitEveryRowBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

void ReleaseBenchWidgets() {
    scene.reset();
}
