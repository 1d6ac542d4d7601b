// Element attributes over the GO-like collection (128 sets of 20,000 names from 30,000,
// about 28,830 matrix columns): loading a 20,000-row, 10-column table; the box statistics
// and rank tests of one attribute over every column, against ranking each column's test
// afresh (the simple way, timed on the first 200 columns); a query over the 30,000
// elements, against the same conditions written as one loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <variant>

#include "core/attributes/AttributeQuery.h"
#include "core/attributes/ColumnAttributeStats.h"
#include "core/attributes/ElementAttributes.h"
#include "core/matrix/PermMatrix.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentBackground.h"
#include "core/stats/RankSumTest.h"
#include "support/BenchData.h"
#include "support/BenchWorkspace.h"
#include "support/TempDir.h"

namespace {

// 20,000 rows of the universe's names (and 2,000 that are not loaded): eight numeric
// columns, one categorical, one with a few missing marks.
const std::string& TablePath() {
    static const CTempDir dir;
    static const std::string path = [] {
        std::mt19937 random(5);
        std::normal_distribution<double> value(0, 2);
        std::string text = "gene\tlfc\tpadj\tbase\ta\tb\tc\td\te\tkind\tnote\n";
        for (int row = 0; row < 20000; ++row) {
            const int gene = row < 18000 ? row : 40000 + row;
            text.append("GENE").append(std::to_string(gene));
            for (int c = 0; c < 8; ++c) {
                text.append("\t").append(std::to_string(value(random)));
            }
            text.append(row % 3 == 0 ? "\tup" : "\tdown");
            text.append("\t").append(row % 50 == 0 ? "NA" : std::to_string(row % 7)).append("\n");
        }
        return dir.Write("de.tsv", text);
    }();
    return path;
}

const CElementAttributes& Attributes() {
    static const CElementAttributes attributes = [] {
        CElementAttributes loaded;
        loaded.Load({TablePath(), "", false}, GoLikeWorkspace().matrix.UniverseNames());
        return loaded;
    }();
    return attributes;
}

// Gathering the distinct names afresh, for comparison.
void BM_DistinctLoadedElements(benchmark::State& state) {
    const CSetCollection& collection = GoLikeWorkspace().collection;
    for (auto _ : state) {
        auto names = DistinctLoadedElements(collection);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_DistinctLoadedElements)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LoadAttributeTable(benchmark::State& state) {
    // The matrix holds the distinct names of every loaded set already.
    const std::vector<std::string>& elements = GoLikeWorkspace().matrix.UniverseNames();
    for (auto _ : state) {
        CElementAttributes attributes;
        auto report = attributes.Load({TablePath(), "", false}, elements);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_LoadAttributeTable)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ColumnStats_RankedOnce(benchmark::State& state) {
    const CElementAttributes& attributes = Attributes();
    for (auto _ : state) {
        const auto columns = MatrixColumnElements(
            GoLikeWorkspace().matrix, GoLikeWorkspace().collection.visibleSets, attributes);
        auto stats = ComputeColumnAttributeStats(attributes.Column(0), columns);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["columns"] = GoLikeWorkspace().matrix.GetColumnCount();
}
BENCHMARK(BM_ColumnStats_RankedOnce)->Unit(benchmark::kMillisecond)->MinTime(2);

// Each column's test gathers the values inside and outside and ranks them all again.
void BM_ColumnStats_RankedPerColumn200(benchmark::State& state) {
    const CElementAttributes& attributes = Attributes();
    const auto columns = MatrixColumnElements(GoLikeWorkspace().matrix,
                                              GoLikeWorkspace().collection.visibleSets, attributes);
    const std::vector<double>& values = attributes.Column(0).values;
    for (auto _ : state) {
        double sumP = 0;
        for (std::size_t c = 0; c < 200; ++c) {
            std::vector<double> all;
            std::size_t inside = 0;
            for (std::size_t d = 0; d < columns.size(); ++d) {
                for (const int e : columns[d]) {
                    if (!std::isnan(values[static_cast<std::size_t>(e)])) {
                        if (d == c) {
                            all.insert(all.begin(), values[static_cast<std::size_t>(e)]);
                            ++inside;
                        } else {
                            all.push_back(values[static_cast<std::size_t>(e)]);
                        }
                    }
                }
            }
            const CMidRanks ranks = MidRanks(all);
            double rankSum = 0;
            for (std::size_t i = 0; i < inside; ++i) {
                rankSum += ranks.ranks[i];
            }
            sumP += RankSumTestP(rankSum, static_cast<long>(inside),
                                 static_cast<long>(all.size() - inside), ranks.tieTerm);
        }
        benchmark::DoNotOptimize(sumP);
    }
}
BENCHMARK(BM_ColumnStats_RankedPerColumn200)->Unit(benchmark::kMillisecond)->MinTime(2);

constexpr const char* kQuery =
    "lfc > 1 and padj < 0.5 or not (kind == 'up' or base between -1 and 1)";

void BM_Query(benchmark::State& state) {
    const CElementAttributes& attributes = Attributes();
    const auto query = std::get<CAttributeQuery>(CAttributeQuery::Parse(kQuery, attributes));
    for (auto _ : state) {
        auto matches = query.Evaluate(attributes);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["elements"] = static_cast<double>(attributes.ElementNames().size());
}
BENCHMARK(BM_Query)->Unit(benchmark::kMicrosecond);

void BM_Query_HandWrittenLoop(benchmark::State& state) {
    const CElementAttributes& attributes = Attributes();
    const auto& lfc = attributes.Column(0).values;
    const auto& padj = attributes.Column(1).values;
    const auto& base = attributes.Column(2).values;
    const CAttributeColumn& kind = attributes.Column(attributes.FindColumn("kind"));
    const int up = kind.categories[0] == "up" ? 0 : 1;
    for (auto _ : state) {
        std::vector<std::uint8_t> matches(lfc.size());
        for (std::size_t e = 0; e < lfc.size(); ++e) {
            // NaN compares false, as a missing value fails its condition.
            matches[e] = (lfc[e] > 1 && padj[e] < 0.5) ||
                         !(kind.codes[e] == up || (base[e] >= -1 && base[e] <= 1));
        }
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_Query_HandWrittenLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
