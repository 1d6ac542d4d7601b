// Column building of the permutation matrix, against the pairwise scan that compares every
// element with every later one, and the set orderings, each ending in ReseatSets.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

#include "core/matrix/ColumnGrouping.h"
#include "core/matrix/ReferenceColumnScan.h"
#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "support/BenchData.h"
#include "support/BenchWorkspace.h"

namespace {

// Times column building on a workspace shared by the three column benchmarks, then the set
// orderings on workspaces of their own. Each function fetches its data before the timed loop, so
// loading stays out of the figures. The set orderings change the collection they run on, so an
// iteration starts from the order the previous one left, and those using OrderingCollection also
// inherit the order left by the benchmark before.
void BM_BuildColumns_GoLike(benchmark::State& state) {
    CPermMatrix& matrix = GoLikeWorkspace().matrix;
    for (auto _ : state) {
        matrix.BuildColumns();
        benchmark::DoNotOptimize(matrix.Elements().data());
    }
    state.counters["columns"] = matrix.GetColumnCount();
}
BENCHMARK(BM_BuildColumns_GoLike)->Unit(benchmark::kMillisecond);

// Takes the same bits and visible sets as the pairwise scan below, so the two times compare
// directly.
void BM_GroupPatterns_Hashed_GoLike(benchmark::State& state) {
    const CWorkspace& workspace = GoLikeWorkspace();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            GroupEqualPatterns(workspace.matrix.UniverseBits(), workspace.collection.visibleSets));
    }
}
BENCHMARK(BM_GroupPatterns_Hashed_GoLike)->Unit(benchmark::kMillisecond);

void BM_GroupPatterns_PairwiseScan_GoLike(benchmark::State& state) {
    const CWorkspace& workspace = GoLikeWorkspace();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ReferenceColumnScan(workspace.matrix.UniverseBits(), workspace.collection.visibleSets));
    }
}
// The iteration count is fixed at 3 because the scan's work grows with the square of the elements;
// otherwise the library would pick the count itself.
BENCHMARK(BM_GroupPatterns_PairwiseScan_GoLike)->Unit(benchmark::kMillisecond)->Iterations(3);

// 128 sets of 20,000 elements; every ordering ends in ReseatSets.
CSetCollection& OrderingCollection() {
    // Static, so the load happens once, at the first call, although the library may enter a
    // benchmark function several times while it settles the iteration count.
    static const std::unique_ptr<CWorkspace> workspace = LoadedWorkspace(GoLikeCollection());
    return workspace->collection;
}

// The step every set ordering ends in, alone: the baseline of the orderings below.
void BM_ReseatSets(benchmark::State& state) {
    CSetCollection& collection = OrderingCollection();
    std::vector<int> order(static_cast<std::size_t>(collection.GetCount()));
    // The identity permutation (0, 1, 2 and so on) keeps every set in its place, so each iteration
    // does the same work.
    std::iota(order.begin(), order.end(), 0);
    for (auto _ : state)
        collection.ReseatSets(order);
}
BENCHMARK(BM_ReseatSets)->Unit(benchmark::kMillisecond);

// Only the first iteration can meet unsorted sets; later ones time sorting and reseating a
// collection already in name order.
void BM_SortSetsByName(benchmark::State& state) {
    CSetCollection& collection = OrderingCollection();
    for (auto _ : state)
        SortSetsByName(collection);
}
BENCHMARK(BM_SortSetsByName)->Unit(benchmark::kMillisecond);

void BM_SortSetsByCardinality(benchmark::State& state) {
    CSetCollection& collection = OrderingCollection();
    for (auto _ : state)
        SortSetsByCardinality(collection);
}
BENCHMARK(BM_SortSetsByCardinality)->Unit(benchmark::kMillisecond);

void BM_MoveSetToTop(benchmark::State& state) {
    CSetCollection& collection = OrderingCollection();
    // 127 is the last valid index of the 128 sets, counted from 0.
    for (auto _ : state)
        MoveSetToTop(collection, 127);
}
BENCHMARK(BM_MoveSetToTop)->Unit(benchmark::kMillisecond);

void BM_OrderSetsBySpanningTree(benchmark::State& state) {
    // A workspace separate from OrderingCollection, so the sorts and moves above don't affect the
    // order this one starts from.
    static const std::unique_ptr<CWorkspace> workspace = LoadedWorkspace(GoLikeCollection());
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderSetsBySpanningTree(*workspace));
}
BENCHMARK(BM_OrderSetsBySpanningTree)->Unit(benchmark::kMillisecond);

void BM_OrderSetsByClustering(benchmark::State& state) {
    static const std::unique_ptr<CWorkspace> workspace = LoadedWorkspace(GoLikeCollection());
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderSetsByClustering(*workspace));
}
BENCHMARK(BM_OrderSetsByClustering)->Unit(benchmark::kMillisecond);

}  // namespace
