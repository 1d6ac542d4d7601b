// The similarity orderings of columns and sets, against the straightforward methods on the
// same inputs.
#include <benchmark/benchmark.h>

#include <unordered_set>
#include <vector>

#include "core/matrix/ItemDistances.h"
#include "core/matrix/ReferenceOrderings.h"
#include "core/matrix/SimilarityOrders.h"
#include "core/model/SetCollection.h"
#include "support/BenchData.h"

namespace {

struct Collection {
    explicit Collection(const std::vector<std::vector<std::string>>& sets) : collection(1u) {
        CMembershipBatch batch(collection);
        for (std::size_t s = 0; s < sets.size(); ++s) {
            collection.AddSetFromList("set" + std::to_string(s), sets[s]);
        }
    }

    // The distinct full membership patterns of all elements, in first occurrence order.
    std::vector<MembershipBits> Columns() const {
        std::vector<MembershipBits> columns;
        std::unordered_set<MembershipBits> seen;
        for (int s = 0; s < collection.GetCount(); ++s) {
            for (const MembershipBits& mask : collection.GetSet(s)->membership) {
                if (seen.insert(mask).second) {
                    columns.push_back(mask);
                }
            }
        }
        return columns;
    }

    CSetCollection collection;
};

const Collection& Small() {
    static const Collection small(SmallCollection());
    return small;
}

const Collection& GoLike() {
    static const Collection goLike(GoLikeCollection());
    return goLike;
}

// The first count columns of a collection (all of them for count 0).
std::vector<MembershipBits> ColumnsOf(const Collection& source, int count) {
    std::vector<MembershipBits> columns = source.Columns();
    if (count > 0 && count < static_cast<int>(columns.size())) {
        columns.resize(static_cast<std::size_t>(count));
    }
    return columns;
}

const Collection& Source(int which) {
    return which == 0 ? Small() : GoLike();
}

void Label(benchmark::State& state, const std::vector<MembershipBits>& columns) {
    state.SetLabel(std::string(state.range(0) == 0 ? "small" : "GO-like") + ", " +
                   std::to_string(columns.size()) + " columns");
}

// Arguments: collection (0 small, 1 GO-like), number of columns (0 = all).
void BM_ClusterColumns(benchmark::State& state) {
    const auto columns =
        ColumnsOf(Source(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)));
    const int setCount = Source(static_cast<int>(state.range(0))).collection.GetCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClusteringOrderOfColumns(columns, setCount));
    }
    Label(state, columns);
}

void BM_ClusterColumnsReference(benchmark::State& state) {
    const auto columns =
        ColumnsOf(Source(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)));
    const int setCount = Source(static_cast<int>(state.range(0))).collection.GetCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ReferenceAverageLinkageOrder(static_cast<int>(columns.size()), [&](int i, float* row) {
                for (int j = 0; j < i; ++j) {
                    row[j] =
                        ColumnClusteringDistance(columns[static_cast<std::size_t>(i)],
                                                 columns[static_cast<std::size_t>(j)], setCount);
                }
            }));
    }
    Label(state, columns);
}

void BM_SpanningTreeColumns(benchmark::State& state) {
    const auto columns =
        ColumnsOf(Source(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)));
    const int setCount = Source(static_cast<int>(state.range(0))).collection.GetCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpanningTreeOrderOfColumns(columns, setCount));
    }
    Label(state, columns);
}

// The start exchange is left out: it is the same single pass in both.
void BM_SpanningTreeColumnsReference(benchmark::State& state) {
    const auto columns =
        ColumnsOf(Source(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)));
    const int setCount = Source(static_cast<int>(state.range(0))).collection.GetCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ReferenceSpanningTreeGrowth(static_cast<int>(columns.size()), [&](int i, int j) {
                return ColumnSpanningDistance(columns[static_cast<std::size_t>(i)],
                                              columns[static_cast<std::size_t>(j)], setCount);
            }));
    }
    Label(state, columns);
}

void BM_ClusterSets(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClusteringOrderOfSets(GoLike().collection));
    }
}

void BM_SpanningTreeSets(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpanningTreeOrderOfSets(GoLike().collection));
    }
}

}  // namespace

BENCHMARK(BM_ClusterColumns)
    ->Args({0, 0})
    ->Args({1, 5000})
    ->Args({1, 10000})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterColumnsReference)
    ->Args({0, 0})
    ->Args({1, 5000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanningTreeColumns)->Args({1, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanningTreeColumnsReference)
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanningTreeSets)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
