// Enrichment against 10,000 GO-like categories: one selection, and every column of the
// GO-like matrix (128 sets of 20,000 names, about 28,830 columns), each against the simple
// test that intersects every category with the selection by hashing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <unordered_set>

#include "core/matrix/PermMatrix.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentSelections.h"
#include "core/stats/GeneSetEnrichment.h"
#include "support/BenchData.h"
#include "support/BenchWorkspace.h"

namespace {

// Times a prepared enrichment object against a plain hash-set test on the same synthetic
// categories. The categories, the prepared object, the columns and the simple test's background
// are function-local statics, built on first call and then shared by the benchmarks that follow.
// Selections and columns come from the same GO-like workspace that supplies the background, so
// both sides work on the same names. The single-selection pair leaves the preparation outside the
// timed loop, while the every-column run repeats it in each iteration.
constexpr int kCategories = 10000;
constexpr int kUniverse = 30000;

// Categories of 10 to 500 names, sizes even on a log scale as an ontology's are, names
// drawn evenly from the GO-like universe.
const CGeneSetCollection& GoLikeCategories() {
    static const CGeneSetCollection collection = [] {
        CGeneSetCollection made;
        // The fixed seed repeats the same categories from run to run, which keeps timings
        // comparable.
        std::mt19937_64 random(11);
        // Drawing the logarithm evenly favours small sets: the midpoint of ln 10 and ln 500 is
        // about 4.26, so half of the categories have fewer than about 71 names.
        std::uniform_real_distribution<double> logSize(std::log(10.0), std::log(500.0));
        std::uniform_int_distribution<int> name(0, kUniverse - 1);
        for (int c = 0; c < kCategories; ++c) {
            CGeneSet set{"GO:" + std::to_string(c), "category " + std::to_string(c), {}};
            const auto size = static_cast<int>(std::exp(logSize(random)));
            std::unordered_set<int> drawn;
            // Counts distinct names, so a repeated draw is thrown away and drawn again.
            // SimpleEnrichment relies on this, as it counts each listed gene without checking for
            // repeats. The loop ends because a size of at most 500 is far below the 30,000 names
            // available.
            while (static_cast<int>(drawn.size()) < size) {
                const int gene = name(random);
                if (drawn.insert(gene).second) {
                    set.genes.push_back("GENE" + std::to_string(gene));
                }
            }
            made.sets.push_back(std::move(set));
        }
        return made;
    }();
    return collection;
}

const CGeneSetEnrichment& Enrichment() {
    static const CGeneSetEnrichment enrichment = [] {
        const CWorkspace& workspace = GoLikeWorkspace();
        std::string error;
        // Keep 10 and 500 equal to the limits in SimpleEnrichment and in
        // BM_EnrichEveryColumn_Indexed, or the timings compare different work.
        return *CGeneSetEnrichment::Prepare(GoLikeCategories(),
                                            CEnrichmentBackground::Loaded(workspace.collection), {},
                                            {10, 500}, error);
    }();
    return enrichment;
}

const std::vector<std::vector<std::string>>& Columns() {
    static const std::vector<std::vector<std::string>> columns = [] {
        const CPermMatrix& matrix = GoLikeWorkspace().matrix;
        std::vector<std::vector<std::string>> made;
        for (const int column : ShownColumns(matrix)) {
            made.push_back(ColumnElementNames(matrix, column));
        }
        return made;
    }();
    return columns;
}

// A selection of the given size: the first names of the first set.
std::vector<std::string> Selection(int size) {
    const CSet& set = *GoLikeWorkspace().collection.GetSet(0);
    // The clamp keeps the end iterator inside the set: asking for 500 names of a set with 300
    // gives all 300.
    return {set.elements.begin(), set.elements.begin() + std::min(size, set.GetElementCount())};
}

// The simple test: every category cut to the background and intersected with the selection
// through a hash set, then BH over all of them.
std::vector<double> SimpleEnrichment(const CGeneSetCollection& categories,
                                     const std::unordered_set<std::string>& background,
                                     const std::vector<std::string>& selection,
                                     const CLogFactorials& logFactorials) {
    // Repeated names collapse here, so the selection size passed to the tail is the distinct
    // count.
    const std::unordered_set<std::string> selected(selection.begin(), selection.end());
    const auto universe = static_cast<long>(background.size());
    std::vector<double> logP;
    for (const CGeneSet& set : categories.sets) {
        long size = 0;
        long overlap = 0;
        for (const std::string& gene : set.genes) {
            if (background.contains(gene)) {
                ++size;
                overlap += selected.contains(gene) ? 1 : 0;
            }
        }
        // The limits apply to the size after the cut: 12 genes with 9 in the background are
        // skipped, 12 with 11 are tested. Skipped categories add nothing to logP, so its positions
        // don't match those in categories.sets and BH corrects only over the tested ones.
        if (size >= 10 && size <= 500) {
            logP.push_back(PairUpperTail(logFactorials, universe, size,
                                         static_cast<long>(selected.size()), overlap)
                               .logP);
        }
    }
    return BenjaminiHochbergLog(logP);
}

struct CSimpleSetup {
    std::unordered_set<std::string> background;
    CLogFactorials logFactorials;
};

const CSimpleSetup& Simple() {
    static const CSimpleSetup setup = [] {
        CSimpleSetup made;
        const auto loaded = DistinctLoadedElements(GoLikeWorkspace().collection);
        made.background.insert(loaded.begin(), loaded.end());
        // Sized for the background count, the largest number the test passes in, while the table
        // can still be changed; SimpleEnrichment receives it as const.
        made.logFactorials.Reserve(static_cast<long>(loaded.size()));
        return made;
    }();
    return setup;
}

void BM_EnrichSelection_Indexed(benchmark::State& state) {
    const std::vector<std::string> selection = Selection(static_cast<int>(state.range(0)));
    const CGeneSetEnrichment& enrichment = Enrichment();
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(enrichment.Test(selection, error));
    }
    state.counters["categories"] = enrichment.CategoryCount();
}
BENCHMARK(BM_EnrichSelection_Indexed)->Arg(500)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_EnrichSelection_Simple(benchmark::State& state) {
    const std::vector<std::string> selection = Selection(static_cast<int>(state.range(0)));
    // Fetched before the loop to keep hashing the background out of the timing; the selection's
    // own hash set is still built in every iteration.
    const CSimpleSetup& simple = Simple();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimpleEnrichment(GoLikeCategories(), simple.background, selection,
                                                  simple.logFactorials));
    }
}
BENCHMARK(BM_EnrichSelection_Simple)->Arg(500)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every shown column with q within 0.05; the preparation of the categories is included.
void BM_EnrichEveryColumn_Indexed(benchmark::State& state) {
    const auto& columns = Columns();
    const CWorkspace& workspace = GoLikeWorkspace();
    for (auto _ : state) {
        std::string error;
        const auto enrichment = CGeneSetEnrichment::Prepare(
            GoLikeCategories(), CEnrichmentBackground::Loaded(workspace.collection), {}, {10, 500},
            error);
        benchmark::DoNotOptimize(enrichment->TestEach(columns, 0.05));
    }
    state.counters["columns"] = static_cast<double>(columns.size());
}
// Wall time also covers work done on other threads, which the main thread's CPU time would miss.
BENCHMARK(BM_EnrichEveryColumn_Indexed)->Unit(benchmark::kMillisecond)->UseRealTime();

// The simple test on the first 1% of the columns; times 100 it stands for all of them.
void BM_EnrichEveryColumn_SimpleOnePercent(benchmark::State& state) {
    const auto& columns = Columns();
    const CSimpleSetup& simple = Simple();
    // Integer division: 28,830 columns give 288, and fewer than 100 would give none.
    const std::size_t share = columns.size() / 100;
    for (auto _ : state) {
        for (std::size_t c = 0; c < share; ++c) {
            benchmark::DoNotOptimize(SimpleEnrichment(GoLikeCategories(), simple.background,
                                                      columns[c], simple.logFactorials));
        }
    }
    state.counters["columns"] = static_cast<double>(share);
}
// One pass already means 288 columns times 10,000 categories, or 2.88 million intersections, so it
// isn't repeated.
BENCHMARK(BM_EnrichEveryColumn_SimpleOnePercent)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
