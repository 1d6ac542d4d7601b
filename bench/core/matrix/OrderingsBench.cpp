// The similarity orderings of columns and sets, against the straightforward methods on the
// same inputs; the clustering also against the block-minima method it replaced, on
// collections of several shapes.
#include <benchmark/benchmark.h>

#include <map>
#include <unordered_set>
#include <vector>

#include "core/matrix/BlockMinimaClustering.h"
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

// 0 small, 1 GO-like, 2 and on the shapes (kLastCollection the last).
constexpr int kLastCollection = 1 + kCollectionShapeCount;
const Collection& Source(int which) {
    if (which <= 1) {
        return which == 0 ? Small() : GoLike();
    }
    static std::map<int, Collection> shaped;
    auto found = shaped.find(which);
    if (found == shaped.end()) {
        found = shaped.try_emplace(which, ShapedCollection(static_cast<CollectionShape>(which - 2)))
                    .first;
    }
    return found->second;
}

void Label(benchmark::State& state, const std::vector<MembershipBits>& columns) {
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(std::string(which == 0   ? "small"
                               : which == 1 ? "GO-like"
                                            : ShapeName(static_cast<CollectionShape>(which - 2))) +
                   ", " + std::to_string(columns.size()) + " columns");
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

void BM_ClusterColumnsBlockMinima(benchmark::State& state) {
    const auto columns =
        ColumnsOf(Source(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)));
    const int setCount = Source(static_cast<int>(state.range(0))).collection.GetCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BlockMinimaAverageLinkageOrder(
            static_cast<int>(columns.size()),
            [&](int i, float* row) {
                for (int j = 0; j < i; ++j) {
                    row[j] =
                        ColumnClusteringDistance(columns[static_cast<std::size_t>(i)],
                                                 columns[static_cast<std::size_t>(j)], setCount);
                }
            },
            {}));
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

// Arguments: every collection (0 small, 1 GO-like, then the shapes) at 3,000 and 10,000
// columns (where it has that many) and whole; the current method and the block-minima one
// (with the fill it had) both run on each in one run of the program, so every figure has its
// baseline. The straightforward method, cubic in the columns, runs on the first 3,000 only.
void ClusteringArguments(benchmark::internal::Benchmark* bench) {
    bench->Args({0, 0})->Args({1, 4235});
    for (int which = 1; which <= kLastCollection; ++which) {
        bench->Args({which, 3000})->Args({which, 10000})->Args({which, 0});
    }
}
void StraightforwardClusteringArguments(benchmark::internal::Benchmark* bench) {
    bench->Args({0, 0});
    for (int which = 1; which <= kLastCollection; ++which) {
        bench->Args({which, 3000});
    }
}
BENCHMARK(BM_ClusterColumns)
    ->Apply(ClusteringArguments)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterColumnsBlockMinima)
    ->Apply(ClusteringArguments)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterColumnsReference)
    ->Apply(StraightforwardClusteringArguments)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanningTreeColumns)->Args({1, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanningTreeColumnsReference)
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanningTreeSets)->Unit(benchmark::kMillisecond);
