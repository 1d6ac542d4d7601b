// Switching the matrix's column order, count mode and shown intersections on the GO-like
// collection (128 sets of 20,000 names), against a rebuild of the columns, and the inclusive
// counts against the scan that compares every column with every other one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "core/matrix/IntersectionSizes.h"
#include "core/model/Workspace.h"
#include "support/BenchData.h"
#include "support/BenchWorkspace.h"

namespace {

const std::vector<ColumnOrder> kKeyOrders = {
    ColumnOrder::ByName,      ColumnOrder::ByMembership,     ColumnOrder::ByAggregation,
    ColumnOrder::BySize,      ColumnOrder::ByDegreeThenSize, ColumnOrder::BySets,
    ColumnOrder::ByDeviation,
};

// The named baseline: what a tick or a rebuild costs.
void BM_RebuildColumns_Baseline(benchmark::State& state) {
    CPermMatrix& matrix = GoLikeWorkspace().matrix;
    matrix.OrderColumns(ColumnOrder::BySize);
    for (auto _ : state) {
        matrix.BuildColumns();
    }
    state.counters["columns"] = matrix.GetColumnCount();
}
BENCHMARK(BM_RebuildColumns_Baseline)->Unit(benchmark::kMillisecond);

// Each iteration switches to the next of the orders that are not trees.
void BM_SwitchOrder(benchmark::State& state) {
    CPermMatrix& matrix = GoLikeWorkspace().matrix;
    std::size_t next = 0;
    for (auto _ : state) {
        matrix.OrderColumns(kKeyOrders[next]);
        next = (next + 1) % kKeyOrders.size();
    }
}
BENCHMARK(BM_SwitchOrder)->Unit(benchmark::kMillisecond);

// One order reached from the previous one in the cycle above.
void BM_SwitchTo(benchmark::State& state) {
    CPermMatrix& matrix = GoLikeWorkspace().matrix;
    const auto target = static_cast<std::size_t>(state.range(0));
    const ColumnOrder from = kKeyOrders[(target + kKeyOrders.size() - 1) % kKeyOrders.size()];
    for (auto _ : state) {
        state.PauseTiming();
        matrix.OrderColumns(from);
        state.ResumeTiming();
        matrix.OrderColumns(kKeyOrders[target]);
    }
    state.SetLabel(ColumnOrderInfo(kKeyOrders[target]).key);
}
BENCHMARK(BM_SwitchTo)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// Exclusive and inclusive in turn, under the size order and the 40 largest: the narrowing
// and the order follow the counts (counted once, at the first switch).
void BM_SwitchCountMode(benchmark::State& state) {
    CPermMatrix& matrix = GoLikeWorkspace().matrix;
    matrix.OrderColumns(ColumnOrder::BySize);
    matrix.SetNarrowing({40, 0, 0, kMaxSets});
    bool inclusive = false;
    for (auto _ : state) {
        inclusive = !inclusive;
        matrix.SetCountMode(inclusive ? CountMode::Inclusive : CountMode::Exclusive);
    }
    matrix.SetCountMode(CountMode::Exclusive);
    matrix.SetNarrowing({});
}
BENCHMARK(BM_SwitchCountMode)->Unit(benchmark::kMillisecond);

// The first switch to inclusive after a rebuild, which counts the inclusive counts; the
// rebuild is not timed.
void BM_FirstSwitchToInclusive(benchmark::State& state) {
    CPermMatrix& matrix = GoLikeWorkspace().matrix;
    matrix.OrderColumns(ColumnOrder::BySize);
    matrix.SetNarrowing({40, 0, 0, kMaxSets});
    for (auto _ : state) {
        state.PauseTiming();
        matrix.SetCountMode(CountMode::Exclusive);
        matrix.BuildColumns();
        state.ResumeTiming();
        matrix.SetCountMode(CountMode::Inclusive);
    }
    matrix.SetCountMode(CountMode::Exclusive);
    matrix.SetNarrowing({});
}
BENCHMARK(BM_FirstSwitchToInclusive)->Unit(benchmark::kMillisecond);

// The shown intersections switched among the 40 largest, at least 5 elements, degree 2 to 3.
void BM_SwitchNarrowing(benchmark::State& state) {
    CPermMatrix& matrix = GoLikeWorkspace().matrix;
    matrix.OrderColumns(ColumnOrder::BySize);
    const std::vector<CColumnNarrowing> choices = {
        {40, 0, 0, kMaxSets}, {0, 5, 0, kMaxSets}, {0, 0, 2, 3}, {}};
    std::size_t next = 0;
    for (auto _ : state) {
        matrix.SetNarrowing(choices[next]);
        next = (next + 1) % choices.size();
    }
    matrix.SetNarrowing({});
}
BENCHMARK(BM_SwitchNarrowing)->Unit(benchmark::kMillisecond);

struct CMeasureInput {
    std::vector<MembershipBits> masks;
    std::vector<int> exclusive;
    MembershipBits visible;
};

const CMeasureInput& GoLikeColumns() {
    static const CMeasureInput input = [] {
        const CWorkspace& workspace = GoLikeWorkspace();
        CMeasureInput columns{workspace.matrix.Membership(), {}, workspace.collection.visibleSets};
        for (const CColumnGroup& group : workspace.matrix.ColumnGroups()) {
            columns.exclusive.push_back(group.extra + 1);
        }
        return columns;
    }();
    return input;
}

void BM_MeasureIntersections(benchmark::State& state) {
    const CMeasureInput& input = GoLikeColumns();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            MeasureIntersections({input.masks, input.exclusive, input.visible, 0}));
    }
}
BENCHMARK(BM_MeasureIntersections)->Unit(benchmark::kMillisecond);

// What every rebuild pays: the expected counts, the inclusive ones left for later.
void BM_MeasureIntersections_InclusiveLater(benchmark::State& state) {
    const CMeasureInput& input = GoLikeColumns();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeasureIntersections(
            {input.masks, input.exclusive, input.visible, 0}, InclusiveCounting::kLater));
    }
}
BENCHMARK(BM_MeasureIntersections_InclusiveLater)->Unit(benchmark::kMillisecond);

// Columns of two more shapes of 128 sets over 20,000 elements: sets of very different
// sizes (15 to 3,000 elements, as in a pick of GO categories) and sets of 2,000 elements
// each drawn evenly; the columns are the elements' distinct patterns.
CMeasureInput ColumnsOfElements(const std::vector<int>& setSizes, double skew) {
    constexpr int kElements = 20000;
    std::mt19937_64 random(20270102);
    std::vector<double> weights(kElements);
    for (int e = 0; e < kElements; ++e) {
        weights[static_cast<std::size_t>(e)] = 1.0 / std::pow(e + 1.0, skew);
    }
    std::vector<MembershipBits> ofElement(kElements);
    for (std::size_t s = 0; s < setSizes.size(); ++s) {
        std::discrete_distribution<int> pick(weights.begin(), weights.end());
        int drawn = 0;
        while (drawn < setSizes[s]) {
            MembershipBits& mask = ofElement[static_cast<std::size_t>(pick(random))];
            drawn += mask.Test(s) ? 0 : 1;
            mask.Set(s);
        }
    }
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> patterns;
    for (const MembershipBits& mask : ofElement) {
        if (mask.Any()) {
            ++patterns[{mask.Word(0), mask.Word(1)}];
        }
    }
    CMeasureInput columns;
    for (int s = 0; s < kMaxSets; ++s) {
        columns.visible.Set(static_cast<std::size_t>(s));
    }
    for (const auto& [words, count] : patterns) {
        MembershipBits mask;
        for (int k = 0; k < kMaxSets; ++k) {
            if (((k < 64 ? words.first : words.second) >> (k % 64)) & 1u) {
                mask.Set(static_cast<std::size_t>(k));
            }
        }
        columns.masks.push_back(mask);
        columns.exclusive.push_back(count);
    }
    return columns;
}

const CMeasureInput& ColumnsOfShape(int shape) {
    static const CMeasureInput varied = [] {
        std::vector<int> sizes;
        for (int s = 0; s < kMaxSets; ++s) {
            sizes.push_back(static_cast<int>(15.0 * std::pow(200.0, s / 127.0)));
        }
        return ColumnsOfElements(sizes, 0.8);
    }();
    static const CMeasureInput even = ColumnsOfElements(std::vector<int>(kMaxSets, 2000), 0.0);
    return shape == 0 ? GoLikeColumns() : shape == 1 ? varied : even;
}

// The inclusive counts alone, on the generator's columns (0), varied sizes (1), even (2).
void BM_InclusiveCounts(benchmark::State& state) {
    const CMeasureInput& input = ColumnsOfShape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(InclusiveCounts({input.masks, input.exclusive, input.visible, 0}));
    }
    state.counters["columns"] = static_cast<double>(input.masks.size());
    state.SetLabel(state.range(0) == 0 ? "generator" : state.range(0) == 1 ? "varied" : "even");
}
BENCHMARK(BM_InclusiveCounts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The simple algorithm: every column against every column.
void BM_InclusiveCounts_PairwiseScan(benchmark::State& state) {
    const CMeasureInput& input = GoLikeColumns();
    for (auto _ : state) {
        std::vector<long long> inclusive(input.masks.size(), 0);
        for (std::size_t c = 0; c < input.masks.size(); ++c) {
            const MembershipBits pattern = input.masks[c] & input.visible;
            for (std::size_t d = 0; d < input.masks.size(); ++d) {
                if ((input.masks[d] & pattern) == pattern) {
                    inclusive[c] += input.exclusive[d];
                }
            }
        }
        benchmark::DoNotOptimize(inclusive.data());
    }
}
BENCHMARK(BM_InclusiveCounts_PairwiseScan)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
