// The entry point of the benchmarks that paint with Qt: they need a GUI application, on the
// offscreen platform unless another one is asked for; --busy[=N] runs busy loops beside them.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "support/BusyLoad.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const unsigned busy = TakeBusyOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        const CBusyLoad load(busy);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
