// The entry point of the benchmarks that build widgets: they need a widget application, on
// the offscreen platform unless another one is asked for.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "support/WidgetBenchMain.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseBenchWidgets();
    return 0;
}
