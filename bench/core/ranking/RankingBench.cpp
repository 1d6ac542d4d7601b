// The pair and triple rankings of 128 sets of 2,000 elements, counted from the membership
// masks, against the per-record walk over the elements of the record's sets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "core/ranking/Ranking.h"
#include "core/ranking/ReferenceRanking.h"
#include "core/ranking/ReferenceTails.h"
#include "support/BenchData.h"

namespace {

CRankingOptions WithCounting(CTripleCounting counting) {
    CRankingOptions options;
    options.counting = counting;
    return options;
}

// Universe sizes: 30,000 names (sparse overlaps, as GO-like lists) and 4,000 (dense).
std::unique_ptr<CSetCollection> MakeCollection(int universe) {
    auto collection = std::make_unique<CSetCollection>(1);
    CMembershipBatch batch(*collection);
    for (const auto& names : SkewedCollection(128, 2000, universe, 0.6, 20261222)) {
        collection->AddSetFromList("set", names);
    }
    return collection;
}

// The GO-like reference collection: 128 sets of 20,000 names drawn from 30,000.
std::unique_ptr<CSetCollection> MakeGoLikeCollection() {
    auto collection = std::make_unique<CSetCollection>(1);
    CMembershipBatch batch(*collection);
    for (const auto& names : GoLikeCollection()) {
        collection->AddSetFromList("set", names);
    }
    return collection;
}

// Universe 0 stands for the GO-like collection.
const CSetCollection& Collection(int universe) {
    if (universe == 0) {
        static const auto goLike = MakeGoLikeCollection();
        return *goLike;
    }
    static const auto sparse = MakeCollection(30000);
    static const auto dense = MakeCollection(4000);
    return universe == 30000 ? *sparse : *dense;
}

// The collections the triple criteria are timed on: 0 the generator's 128 sets of 20,000
// names, 1 GO-like categories of varied sizes, 2 sets drawn evenly.
const CSetCollection& TripleCollection(int which) {
    static const auto build = [](const std::vector<std::vector<std::string>>& sets) {
        auto collection = std::make_unique<CSetCollection>(1);
        CMembershipBatch batch(*collection);
        for (const auto& names : sets) {
            collection->AddSetFromList("set", names);
        }
        return collection;
    };
    static const auto varied = build(ShapedCollection(CollectionShape::VariedSizes));
    static const auto uniform = build(ShapedCollection(CollectionShape::Uniform));
    return which == 0 ? Collection(0) : which == 1 ? *varied : *uniform;
}

// Every triple criterion over all 341,376 triples of 128 sets, with the background of the
// loaded elements. Arguments: collection (see above), criterion. Run it with TAVRIN_THREADS=1
// for the one-thread figures, under taskset -c 0,1 for two processors, and with --busy.
void BM_RankTriplesEveryCriterion(benchmark::State& state) {
    CRanking ranking(TripleCollection(static_cast<int>(state.range(0))));
    const int criterion = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.RankTriples(criterion));
    }
    static const char* const kCollections[] = {"generator", "GO-like varied", "uniform"};
    state.SetLabel(kCollections[state.range(0)]);
}

// Each way of counting triples on its own: 1 by element, 2 by set columns.
void BM_RankTriplesCounting(benchmark::State& state) {
    CRanking ranking(Collection(static_cast<int>(state.range(0))));
    const auto counting = static_cast<CTripleCounting>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.RankTriples(kOverlapMetric, WithCounting(counting)));
    }
}

void BM_RankTriples(benchmark::State& state) {
    CRanking ranking(Collection(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.RankTriples(kOverlapMetric));
    }
}

void BM_RankTriplesPerTripleWalk(benchmark::State& state) {
    const CSetCollection& collection = Collection(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReferenceTripleRanking(collection, kOverlapMetric));
    }
}

void BM_RankPairs(benchmark::State& state) {
    CRanking ranking(Collection(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.RankPairs(kOverlapMetric));
    }
}

void BM_RankPairsPerPairWalk(benchmark::State& state) {
    const CSetCollection& collection = Collection(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReferencePairRanking(collection, kOverlapMetric));
    }
}

// The exact significance rankings in a background of 30,000, against the count-only
// rankings above (same collection, same run).
// Arguments: criterion, most threads.
void BM_RankTriplesByPValue(benchmark::State& state) {
    CRanking ranking(Collection(30000));
    CRankingOptions options;
    options.universe = 30000;
    options.maxThreads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.RankTriples(static_cast<int>(state.range(0)), options));
    }
}

// The part of a significance ranking the window's thread still does, counting the
// records, against the whole rankings above and below (same collections, same run).
// Argument: the universe (0: the GO-like collection).
void BM_CountTripleRecordsForPValues(benchmark::State& state) {
    CRanking ranking(Collection(static_cast<int>(state.range(0))));
    CRankingOptions options;
    options.universe = state.range(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.CountTripleRecords(kPValue, options).records.data());
    }
}

// The GO-like collection (sets of 20,000 of 30,000 names): wide intersection laws.
void BM_RankTriplesByPValueGoLike(benchmark::State& state) {
    CRanking ranking(Collection(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.RankTriples(kPValue));
    }
}

void BM_RankPairsByPValue(benchmark::State& state) {
    CRanking ranking(Collection(30000));
    CRankingOptions options;
    options.universe = 30000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranking.RankPairs(static_cast<int>(state.range(0)), options));
    }
}

// The p-value ranking of all pairs with every tail summed term by term, as the simple
// algorithm does: the same counts, every p-value by the every-term sum, q-values and the
// stable sort best first.
void BM_RankPairsByPValueEveryTerm(benchmark::State& state) {
    const CSetCollection& collection = Collection(30000);
    CRanking counts(collection);
    counts.RankPairs(kIntersectionSize);
    CLogFactorials lf;
    lf.Reserve(30000);
    const auto size = [&collection](int s) {
        return static_cast<long>(collection.GetSet(s)->elements.size());
    };
    for (auto _ : state) {
        std::vector<RankingRecord> records = counts.Records();
        std::vector<double> logP(records.size());
        for (std::size_t r = 0; r < records.size(); ++r) {
            logP[r] = static_cast<double>(ReferencePairLogTail(lf, 30000, size(records[r].first),
                                                               size(records[r].second),
                                                               counts.Statistics()[r].observed));
            records[r].value = MinusLog10(logP[r]);
        }
        benchmark::DoNotOptimize(BenjaminiHochbergLog(logP));
        std::stable_sort(
            records.begin(), records.end(),
            [](const RankingRecord& a, const RankingRecord& b) { return a.value > b.value; });
        benchmark::DoNotOptimize(records.data());
    }
}

// One triple's sizes and common elements.
struct CTripleCounts {
    long a = 0;
    long b = 0;
    long c = 0;
    long k = 0;
};

// 32 triples spread evenly over the ranking by intersection size of the 30,000-name
// collection, from the largest intersections to the smallest.
const std::vector<CTripleCounts>& SampleTriples() {
    static const std::vector<CTripleCounts> sample = [] {
        const CSetCollection& collection = Collection(30000);
        CRanking ranking(collection);
        ranking.RankTriples(kIntersectionSize);
        const auto size = [&collection](int s) {
            return static_cast<long>(collection.GetSet(s)->elements.size());
        };
        std::vector<CTripleCounts> triples;
        const std::size_t count = ranking.Records().size();
        for (std::size_t r = 0; r < count; r += count / 32) {
            const RankingRecord& record = ranking.Records()[r];
            triples.push_back({size(record.first), size(record.second), size(record.third),
                               ranking.Statistics()[r].observed});
        }
        return triples;
    }();
    return sample;
}

// The exact triple tail of the sample: as the ranking computes it (0) and by every term of
// the double sum (1). A ranking of all triples by the latter would take hours.
void BM_TripleTailSample(benchmark::State& state) {
    CLogFactorials lf;
    lf.Reserve(30000);
    const std::vector<CTripleCounts>& sample = SampleTriples();
    const bool everyTerm = state.range(0) == 1;
    for (auto _ : state) {
        for (const CTripleCounts& t : sample) {
            benchmark::DoNotOptimize(
                everyTerm
                    ? static_cast<double>(ReferenceTripleLogTail(lf, 30000, t.a, t.b, t.c, t.k))
                    : TripleUpperTail(lf, 30000, t.a, t.b, t.c, t.k).logP);
        }
    }
    state.counters["triples"] = static_cast<double>(sample.size());
}

}  // namespace

BENCHMARK(BM_RankPairsByPValueEveryTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripleTailSample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTriplesByPValue)
    ->Args({kPValue, 8})
    ->Args({kQValue, 8})
    ->Args({kPValue, 4})
    ->Args({kPValue, 2})
    ->Args({kPValue, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CountTripleRecordsForPValues)
    ->Arg(30000)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RankTriplesByPValueGoLike)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RankPairsByPValue)->Arg(kPValue)->Arg(kQValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTriples)->Arg(30000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTriplesPerTripleWalk)->Arg(30000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankPairs)->Arg(30000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankPairsPerPairWalk)->Arg(30000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTriples)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTriplesCounting)
    ->Args({30000, 1})
    ->Args({30000, 2})
    ->Args({4000, 1})
    ->Args({4000, 2})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTriplesEveryCriterion)
    ->ArgsProduct({{0, 1, 2},
                   {kOverlapMetric, kIntersectionSize, kPValue, kQValue, kJaccard, kEnrichment}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
