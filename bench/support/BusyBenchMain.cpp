// The entry point of the benchmarks without widgets: Google Benchmark's, with the option
// --busy[=N], which runs busy loops beside the benchmarks (one per processor by default) to
// show how they hold up on a loaded machine.
#include <benchmark/benchmark.h>

#include "support/BusyLoad.h"

int main(int argc, char** argv) {
    const unsigned busy = TakeBusyOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        const CBusyLoad load(busy);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
