// The entry point of the benchmarks that build widgets: they need a widget application, on
// the offscreen platform unless another one is asked for; --busy[=N] runs busy loops beside
// them.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "support/BusyLoad.h"
#include "support/WidgetBenchMain.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const unsigned busy = TakeBusyOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        const CBusyLoad load(busy);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    ReleaseBenchWidgets();
    return 0;
}
