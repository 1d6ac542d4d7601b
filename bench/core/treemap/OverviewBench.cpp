// Tiling of the overview with 128 visible sets of 2,000 elements: strip treemap, sorting
// each set by membership, the element grids and the common cell size.
#include <benchmark/benchmark.h>

#include "core/treemap/OverviewLayout.h"
#include "support/BenchData.h"

namespace {

void BM_LayoutOverview(benchmark::State& state) {
    CSetCollection collection(1);
    {
        CMembershipBatch batch(collection);
        for (const auto& names : SkewedCollection(128, 2000, 30000, 0.6, 20261222)) {
            collection.AddSetFromList("set", names);
        }
    }
    const CRect area{0, 0, 1600, 1000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutOverview(collection, area, collection.GetCount()));
    }
}

}  // namespace

BENCHMARK(BM_LayoutOverview)->Unit(benchmark::kMillisecond);
