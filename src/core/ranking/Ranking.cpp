/*
 * Turns the membership masks of the elements into scored and sorted pairs or triples of sets, with
 * p- and q-values where wanted. CountPairRecords or CountTripleRecords first reads the collection
 * into a CRankingBuild, whose records and statistics share one index and whose sizes are looked up
 * by set position. FinishRanking then works on that build alone, and Adopt moves the outcome into
 * the ranking. P-values must come before q-values and both before the sort, because two criteria
 * take their scores from them. The threaded loops give each iteration its own row, build or range
 * of slots, so they need no locks.
 */
#include "core/ranking/Ranking.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <numeric>
#include <thread>
#include <utility>

#include "core/model/ParallelFor.h"

namespace {

// A zero denominator, as for the union of empty sets, gives 0 instead of 0/0: a NaN compares false
// with everything and would leave the sort in FinishRanking without a valid order.
double Ratio(long numerator, long denominator) {
    return denominator == 0 ? 0.0
                            : static_cast<double>(numerator) / static_cast<double>(denominator);
}

long SizeOf(const CSet& set) {
    return static_cast<long>(set.elements.size());
}

// Positions of the bits of mask above position `above`, ascending.
int BitsAbove(const MembershipBits& mask, int above, std::uint8_t* out) {
    int count = 0;
    for (int w = 0; w < 2; ++w) {
        std::uint64_t word = mask.Word(w);
        const int base = w * 64;
        // Shifting a 64-bit word by 64 is undefined, so a word with nothing above the position is
        // skipped first. For above = 70, word 0 is skipped and word 1 is shifted by 7, which keeps
        // positions 71 to 127.
        if (above >= base + 63) {
            continue;
        }
        if (above >= base) {
            word &= ~std::uint64_t{0} << (above - base + 1);
        }
        while (word != 0) {
            out[count++] = static_cast<std::uint8_t>(base + std::countr_zero(word));
            // Clears the lowest set bit, so the loop runs once per set bit and the positions come
            // out ascending.
            word &= word - 1;
        }
    }
    return count;
}

// pairs[i * n + j], i < j: the elements of set i that set j holds too. Every element of
// set i adds one to each later set that holds it; the rows are counted side by side.
std::vector<long> CountPairs(const CSetCollection& collection) {
    const int n = collection.GetCount();
    // Entries with j <= i stay 0, so readers must put the lower position first.
    std::vector<long> pairs(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    ParallelFor(0, n, ParallelThreads(), [&](int i) {
        std::uint8_t above[kMaxSets];
        // Row i belongs to iteration i alone, which is why the increments need neither a lock nor
        // an atomic.
        long* row = pairs.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(n);
        for (const MembershipBits& mask : collection.GetSet(i)->membership) {
            const int count = BitsAbove(mask, i, above);
            for (int b = 0; b < count; ++b) {
                ++row[above[b]];
            }
        }
    });
    return pairs;
}

}  // namespace

double PairValue(int criterion, long sizeI, long sizeJ, long nij, long universe) {
    switch (criterion) {
        case kIntersectionSize:
            return static_cast<double>(nij);
        case kOddsRatio:
            return PairOddsRatio(universe, sizeI, sizeJ, nij);
        case kEnrichment: {
            const double expected = ExpectedPairOverlap(universe, sizeI, sizeJ);
            return expected > 0 ? static_cast<double>(nij) / expected : 0.0;
        }
        case kPValue:
        case kQValue:
            return 0.0;  // from the p-values, once all are known
        default:         // the overlap metric of a pair is its Jaccard index
            // The overlap metric, the Jaccard index and unknown criteria all end here. Sizes 6 and
            // 4 with 2 shared elements make a union of 8 and a value of 0.25.
            return Ratio(nij, sizeI + sizeJ - nij);
    }
}

double TripleValue(int criterion, long sizeI, long sizeJ, long sizeK, long nij, long nik, long njk,
                   long nijk, long universe) {
    // Inclusion-exclusion: elements in two sets were added twice, and taking off all three pair
    // counts removes the common ones once too often. Sizes 5, 4 and 3 with pair counts 2, 1 and 1
    // and one common element give 12 - 4 + 1 = 9.
    const long unionSize = sizeI + sizeJ + sizeK - nij - nik - njk + nijk;
    switch (criterion) {
        case kIntersectionSize:
            return static_cast<double>(nijk);
        case kJaccard:
            return Ratio(nijk, unionSize);
        case kEnrichment: {
            const double expected = ExpectedTripleOverlap(universe, sizeI, sizeJ, sizeK);
            return expected > 0 ? static_cast<double>(nijk) / expected : 0.0;
        }
        case kPValue:
        case kQValue:
        case kOddsRatio:
            // For the p- and q-value criteria this is a placeholder that FinishRanking overwrites.
            // For the odds ratio it stays, so all triples tie and keep their generation order.
            return 0.0;
        default:
            return Ratio(nij + nik + njk - nijk, unionSize);
    }
}

long LoadedElementCount(const CSetCollection& collection) {
    long count = 0;
    for (int i = 0; i < collection.GetCount(); ++i) {
        // Each element counts once, in the first set that holds it.
        for (const MembershipBits& mask : collection.GetSet(i)->membership) {
            // An element held by sets 2 and 5 has lowest position 2: it counts when i is 2 and not
            // again when i is 5. This relies on each mask including the set it is read from.
            const int lowest = mask.Word(0) != 0 ? std::countr_zero(mask.Word(0))
                                                 : 64 + std::countr_zero(mask.Word(1));
            count += lowest == i ? 1 : 0;
        }
    }
    return count;
}

// The flags only filter which records are made. Counting still covers all sets, so sizes and pair
// counts stay indexed by position in the collection.
std::vector<bool> CRanking::IncludedSets(const CRankingOptions& options) const {
    std::vector<bool> included(static_cast<std::size_t>(collection_.GetCount()), true);
    for (int s = 0; s < collection_.GetCount(); ++s) {
        included[static_cast<std::size_t>(s)] =
            !options.visibleOnly || collection_.IsVisible(static_cast<unsigned>(s));
    }
    return included;
}

// Goes through the same PairValue and TripleValue as the rankings, so a single overlap and a
// ranked record are scored by the same formulas.
double CRanking::OverlapValue(int criterion, int i, int j, int k) const {
    const CSet& a = *collection_.GetSet(i);
    const CSet& b = *collection_.GetSet(j);
    // While no background is stored, each call counts the loaded elements afresh, whatever the
    // criterion.
    const long universe = universe_ > 0 ? universe_ : LoadedElementCount(collection_);
    const auto uj = static_cast<std::size_t>(j);
    if (k < 0) {
        const long nij = std::count_if(a.membership.begin(), a.membership.end(),
                                       [&](const MembershipBits& m) { return m.Test(uj); });
        return PairValue(criterion, SizeOf(a), SizeOf(b), nij, universe);
    }
    const CSet& c = *collection_.GetSet(k);
    const auto uk = static_cast<std::size_t>(k);
    long nij = 0, nik = 0, nijk = 0, njk = 0;
    for (const MembershipBits& m : a.membership) {
        nij += m.Test(uj) ? 1 : 0;
        nik += m.Test(uk) ? 1 : 0;
        nijk += (m.Test(uj) && m.Test(uk)) ? 1 : 0;
    }
    // Set i's masks cannot supply this count, since elements shared by j and k may lie outside i.
    // A second walk, over set j, is needed.
    for (const MembershipBits& m : b.membership) {
        njk += m.Test(uk) ? 1 : 0;
    }
    return TripleValue(criterion, SizeOf(a), SizeOf(b), SizeOf(c), nij, nik, njk, nijk, universe);
}

int CRanking::RankPairs(int criterion, const CRankingOptions& options) {
    return Rank(CountPairRecords(criterion, options), options.progress);
}

int CRanking::RankTriples(int criterion, const CRankingOptions& options) {
    return Rank(CountTripleRecords(criterion, options), options.progress);
}

int CRanking::Rank(CRankingBuild build, const COrderingProgress& progress) {
    // The build is this call's own object, so a cancel leaves the records, statistics and universe
    // of the ranking untouched; at most the table of log factorials has grown.
    if (!FinishRanking(build, logFactorials_, progress)) {
        return -1;
    }
    Adopt(std::move(build));
    return GetCount();
}

// Records and statistics are replaced together because they are read by the same index. The
// build's sizes are dropped, and its universe becomes the background for later OverlapValue calls.
void CRanking::Adopt(CRankingBuild build) {
    records_ = std::move(build.records);
    statistics_ = std::move(build.statistics);
    universe_ = build.universe;
}

namespace {

CRankingBuild EmptyBuild(int criterion, long universe, const CRankingOptions& options) {
    CRankingBuild build;
    build.criterion = criterion;
    build.universe = universe;
    build.withPValues = options.withPValues;
    build.maxThreads = options.maxThreads;
    return build;
}

}  // namespace

CRankingBuild CRanking::CountPairRecords(int criterion, const CRankingOptions& options) const {
    const int n = collection_.GetCount();
    // The default background counts the elements of all loaded sets, hidden ones included, even
    // when only visible sets are ranked.
    const long universe = options.universe > 0 ? options.universe : LoadedElementCount(collection_);
    const std::vector<bool> included = IncludedSets(options);
    CRankingBuild build = EmptyBuild(criterion, universe, options);
    // Sizes are kept for excluded sets too, because the p-value step looks them up by set
    // position; skipping one would shift all that follow.
    for (int s = 0; s < n; ++s) {
        build.sizes.push_back(SizeOf(*collection_.GetSet(s)));
    }
    const std::vector<long> pairs = CountPairs(collection_);
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (!included[static_cast<std::size_t>(i)] || !included[static_cast<std::size_t>(j)]) {
                continue;
            }
            const long nij = pairs[static_cast<std::size_t>(i * n + j)];
            const long a = build.sizes[static_cast<std::size_t>(i)];
            const long b = build.sizes[static_cast<std::size_t>(j)];
            build.records.push_back({i, j, -1, PairValue(criterion, a, b, nij, universe)});
            // Pushed in step with the record above, so index r means the same pair in both
            // vectors.
            build.statistics.push_back({nij, ExpectedPairOverlap(universe, a, b)});
        }
    }
    return build;
}

namespace {

// common[j * n + k], i < j < k: the elements of set i that sets j and k both hold, counted
// by adding one per element to every pair of later sets holding it. Costs the total size
// of set i's triple intersections: cheap for sparse overlaps.
void CountTriplesByElement(const CSet& set, int i, int n, std::vector<std::uint32_t>& common) {
    std::uint8_t above[kMaxSets];
    for (const MembershipBits& mask : set.membership) {
        const int count = BitsAbove(mask, i, above);
        // An element of set i that sets 2, 5 and 7 also hold adds one to (2,5), (2,7) and (5,7).
        // With fewer than two later sets it adds nothing. The counts only grow here, so common
        // must arrive zeroed.
        for (int p = 0; p + 1 < count; ++p) {
            std::uint32_t* row = common.data() + static_cast<std::size_t>(above[p]) * n;
            for (int q = p + 1; q < count; ++q) {
                ++row[above[q]];
            }
        }
    }
}

// Transposes a 64 x 64 bit matrix in place: bit c of row r moves to bit r of row c.
void Transpose64(std::uint64_t rows[64]) {
    // Works by swapping ever smaller off-diagonal blocks: 32 x 32 first, then 16 x 16, down to
    // single bits. The mask selects the low half of each field of 2 * width bits; after the first
    // pass it becomes 0x0000FFFF0000FFFF.
    std::uint64_t mask = 0x00000000FFFFFFFFull;
    for (int width = 32; width != 0; width >>= 1, mask ^= mask << width) {
        // Visits only the rows whose width bit is clear, each paired with row k | width. For width
        // 32, k runs from 0 to 31 and the step from 31 lands on 64, which ends the loop.
        for (int k = 0; k < 64; k = ((k | width) + 1) & ~width) {
            // An XOR swap: the bits in which the upper half of row k differs from the lower half
            // of its partner, applied to both rows below.
            const std::uint64_t swap = ((rows[k] >> width) ^ rows[k | width]) & mask;
            rows[k] ^= swap << width;
            rows[k | width] ^= swap;
        }
    }
}

// common[j * n + k] for i < j < k: the bits columns j and k share. Expanded into both
// versions below, one of them counting with the processor's instruction.
[[gnu::always_inline]] inline void CountSharedBitsOfLaterColumns(const std::uint64_t* columns,
                                                                 std::size_t words, int i, int n,
                                                                 std::uint32_t* common) {
    // Each count is assigned, not added, so common needs no clearing for this method. Pairs that
    // do not satisfy i < j < k are left as they were.
    for (int j = i + 1; j + 1 < n; ++j) {
        const std::uint64_t* column = columns + static_cast<std::size_t>(j) * words;
        for (int k = j + 1; k < n; ++k) {
            const std::uint64_t* other = columns + static_cast<std::size_t>(k) * words;
            std::uint32_t shared = 0;
            for (std::size_t w = 0; w < words; ++w) {
                shared += static_cast<std::uint32_t>(PopCount(column[w] & other[w]));
            }
            common[static_cast<std::size_t>(j) * n + k] = shared;
        }
    }
}

void CountSharedBitsOfLaterColumnsBaseline(const std::uint64_t* columns, std::size_t words, int i,
                                           int n, std::uint32_t* common) {
    CountSharedBitsOfLaterColumns(columns, words, i, n, common);
}

// The body has to be inlined here to be built with this function's target setting. Call it only
// once HasPopCountInstruction() has confirmed the instruction.
TAVRIN_TARGET_POPCNT void CountSharedBitsOfLaterColumnsWithPopCnt(const std::uint64_t* columns,
                                                                  std::size_t words, int i, int n,
                                                                  std::uint32_t* common) {
    CountSharedBitsOfLaterColumns(columns, words, i, n, common);
}

// The same counts from one bit column per set over set i's elements (bit e of column j:
// element e is held by set j), built 64 elements at a time by transposing their masks; a
// pair's count is the population count of the AND of two columns. Costs a word per 64
// elements and pair, whatever the overlaps.
void CountTriplesBySetColumns(const CSet& set, int i, int n, std::vector<std::uint32_t>& common,
                              std::vector<std::uint64_t>& columns) {
    const std::size_t elementCount = set.membership.size();
    const std::size_t words = (elementCount + 63) / 64;
    // Column j occupies the consecutive words from j * words. Both halves of each mask are
    // transposed whatever n is, so 128 columns are written and kMaxSets must cover them.
    columns.assign(static_cast<std::size_t>(kMaxSets) * words, 0);
    std::uint64_t block[64];
    for (std::size_t b = 0; b < words; ++b) {
        for (int half = 0; half < 2; ++half) {
            for (std::size_t r = 0; r < 64; ++r) {
                const std::size_t e = b * 64 + r;
                // Rows past the last element are zero and so add nothing to a count. With 130
                // elements there are 3 words, and the last block holds 2 real rows and 62 empty
                // ones.
                block[r] = e < elementCount ? set.membership[e].Word(half) : 0;
            }
            Transpose64(block);
            for (int c = 0; c < 64; ++c) {
                // After the transpose, bit r of block[c] tells whether element b * 64 + r is in
                // set half * 64 + c, which is exactly word b of that set's column.
                columns[static_cast<std::size_t>(half * 64 + c) * words + b] = block[c];
            }
        }
    }
    if (HasPopCountInstruction()) {
        CountSharedBitsOfLaterColumnsWithPopCnt(columns.data(), words, i, n, common.data());
    } else {
        CountSharedBitsOfLaterColumnsBaseline(columns.data(), words, i, n, common.data());
    }
}

// Estimates the work of both methods for set i. Both give the same counts, so a wrong estimate
// costs time and never changes a result.
bool ColumnsAreCheaper(const CSet& set, int i, int n) {
    MembershipBits later;
    for (int k = i + 1; k < n; ++k) {
        later.Set(static_cast<std::size_t>(k));
    }
    double byElement = 0;
    for (const MembershipBits& mask : set.membership) {
        const double count = mask.CountCommon(later);
        // An element in count later sets costs one increment per pair of them: 4 sets make 6
        // pairs, while 0 or 1 make none.
        byElement += count * (count - 1) / 2;
    }
    const double pairsOfLaterSets = (n - i - 1.0) * (n - i - 2.0) / 2;
    const double words = static_cast<double>((set.membership.size() + 63) / 64);
    // The second term charges the transposes: two blocks per word, 64 rows, six widths. With 7
    // later sets (21 pairs) and 100 elements (2 words) the columns cost 42 + 1536 = 1578. If each
    // element is in all 7 sets, counting by element costs 2100 and columns win; if each is in 5,
    // it costs 1000 and they lose.
    return pairsOfLaterSets * words + words * 2 * 64 * 6 < byElement;
}

}  // namespace

// Counts every triple from the masks instead of walking a set per triple; the triples of
// each first set are counted side by side and then joined in generation order.
CRankingBuild CRanking::CountTripleRecords(int criterion, const CRankingOptions& options) const {
    const int n = collection_.GetCount();
    const long universe = options.universe > 0 ? options.universe : LoadedElementCount(collection_);
    const std::vector<bool> included = IncludedSets(options);
    const auto in = [&included](int s) { return included[static_cast<std::size_t>(s)]; };
    const CTripleCounting counting = options.counting;
    CRankingBuild build = EmptyBuild(criterion, universe, options);
    const std::vector<long> pairs = CountPairs(collection_);
    const auto pair = [&](int i, int j) { return pairs[static_cast<std::size_t>(i * n + j)]; };
    std::vector<long>& sizes = build.sizes;
    sizes.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        sizes[static_cast<std::size_t>(i)] = SizeOf(*collection_.GetSet(i));
    }
    // The first set of a triple needs two later ones; the bound keeps this from going negative
    // with fewer than two sets.
    const int firstSets = std::max(0, n - 2);
    // One build per first set, so no two iterations append to the same vector. An excluded first
    // set leaves its build empty.
    std::vector<CRankingBuild> byFirst(static_cast<std::size_t>(firstSets));
    const unsigned threads =
        options.maxThreads > 0
            ? std::min(ParallelThreads(), static_cast<unsigned>(options.maxThreads))
            : ParallelThreads();
    ParallelFor(0, firstSets, threads, [&](int i) {
        if (!in(i)) {
            return;
        }
        const CSet& set = *collection_.GetSet(i);
        // Allocated zeroed for each first set, which the method by element depends on.
        std::vector<std::uint32_t> common(static_cast<std::size_t>(n) *
                                          static_cast<std::size_t>(n));
        const bool byColumns =
            counting == CTripleCounting::kBySetColumns ||
            (counting == CTripleCounting::kCheapest && ColumnsAreCheaper(set, i, n));
        if (byColumns) {
            std::vector<std::uint64_t> columns;
            CountTriplesBySetColumns(set, i, n, common, columns);
        } else {
            CountTriplesByElement(set, i, n, common);
        }
        CRankingBuild& own = byFirst[static_cast<std::size_t>(i)];
        const std::size_t later = static_cast<std::size_t>(n - i - 1);
        // The number of pairs among the later sets, which is the most records this first set can
        // yield; excluded sets only leave some of the room unused. As i is at most n - 3, later is
        // at least 2.
        own.records.reserve(later * (later - 1) / 2);
        own.statistics.reserve(own.records.capacity());
        const long a = sizes[static_cast<std::size_t>(i)];
        for (int j = i + 1; j + 1 < n; ++j) {
            if (!in(j)) {
                continue;
            }
            const long b = sizes[static_cast<std::size_t>(j)];
            for (int k = j + 1; k < n; ++k) {
                if (!in(k)) {
                    continue;
                }
                const long c = sizes[static_cast<std::size_t>(k)];
                const long nijk = common[static_cast<std::size_t>(j * n + k)];
                own.records.push_back({i, j, k,
                                       TripleValue(criterion, a, b, c, pair(i, j), pair(i, k),
                                                   pair(j, k), nijk, universe)});
                own.statistics.push_back({nijk, ExpectedTripleOverlap(universe, a, b, c)});
            }
        }
    });
    std::size_t total = 0;
    for (const CRankingBuild& own : byFirst) {
        total += own.records.size();
    }
    build.records.reserve(total);
    build.statistics.reserve(total);
    // Joining by ascending first set restores the lexicographic order of the triples, however the
    // threads were scheduled. The order of ties in the final ranking rests on this.
    for (CRankingBuild& own : byFirst) {
        build.records.insert(build.records.end(), own.records.begin(), own.records.end());
        build.statistics.insert(build.statistics.end(), own.statistics.begin(),
                                own.statistics.end());
        // Frees each part as soon as it is copied, so that the joined vectors and all the parts
        // are not held at once.
        own = CRankingBuild();
    }
    return build;
}

namespace {

// What a record's p-value depends on: the sizes of its sets in ascending order (0 for the
// third of a pair) and the number of elements they share.
struct CTailKey {
    long a = 0;
    long b = 0;
    long c = 0;
    long k = 0;
    // Supplies the ordering for the sort in ComputePValues and also the equality by which it spots
    // where a new key begins.
    auto operator<=>(const CTailKey&) const = default;
};

CTailKey TailKeyOf(const RankingRecord& record, const COverlapStatistics& stats,
                   const std::vector<long>& sizes) {
    const auto size = [&sizes](int s) { return s < 0 ? 0L : sizes[static_cast<std::size_t>(s)]; };
    std::array<long, 3> sorted{size(record.first), size(record.second), size(record.third)};
    std::sort(sorted.begin(), sorted.end());
    // For a pair the absent third size counts as 0 and sorts to the front, so sizes 9 and 4 give
    // {0, 4, 9} and the key (4, 9, 0). In a triple c is the largest size, so it is 0 only if all
    // three sets are empty.
    return record.third < 0 ? CTailKey{sorted[1], sorted[2], 0, stats.observed}
                            : CTailKey{sorted[0], sorted[1], sorted[2], stats.observed};
}

// Fills in every record's ln p. Records with the same key share one p-value, computed once
// (sets of equal sizes give many such records), and the distinct keys are spread over
// threads in blocks. Progress is reported before the first block and before each block the
// calling thread takes; a cancel stops the blocks not yet begun.
bool ComputePValues(const std::vector<RankingRecord>& records,
                    std::vector<COverlapStatistics>& statistics, const std::vector<long>& sizes,
                    long universe, const CLogFactorials& logFactorials, int maxThreads,
                    const COrderingProgress& progress) {
    const std::size_t count = records.size();
    std::vector<CTailKey> keyOf(count);
    for (std::size_t r = 0; r < count; ++r) {
        keyOf[r] = TailKeyOf(records[r], statistics[r], sizes);
    }
    // Sorting record numbers instead of records brings equal keys together and leaves the records
    // in place, still parallel to their statistics.
    std::vector<std::uint32_t> byKey(count);
    std::iota(byKey.begin(), byKey.end(), std::uint32_t{0});
    std::sort(byKey.begin(), byKey.end(),
              [&keyOf](std::uint32_t x, std::uint32_t y) { return keyOf[x] < keyOf[y]; });
    std::vector<CTailKey> keys;
    std::vector<std::uint32_t> slotOf(count);
    // Records with keys A, B, A (A before B) are visited as 0, 2, 1. That gives the keys {A, B}
    // and the slots 0, 1, 0, so two p-values serve three records.
    for (const std::uint32_t r : byKey) {
        if (keys.empty() || keys.back() != keyOf[r]) {
            keys.push_back(keyOf[r]);
        }
        slotOf[r] = static_cast<std::uint32_t>(keys.size() - 1);
    }

    std::vector<double> logP(keys.size());
    const auto compute = [&](std::size_t slot) {
        const CTailKey& key = keys[slot];
        logP[slot] =
            key.c == 0 ? PairUpperTail(logFactorials, universe, key.a, key.b, key.k).logP
                       : TripleUpperTail(logFactorials, universe, key.a, key.b, key.c, key.k).logP;
    };
    constexpr std::size_t kBlock = 512;
    const std::size_t blocks = (keys.size() + kBlock - 1) / kBlock;
    std::atomic<std::size_t> done{0};
    std::atomic<bool> cancelled{false};
    const std::thread::id caller = std::this_thread::get_id();
    // Fewer than four blocks run on one thread: 1300 distinct keys make 3 blocks, 2000 make 4.
    // Above that, a positive maxThreads is an upper limit.
    const unsigned threads = blocks < 4 ? 1u
                             : maxThreads > 0
                                 ? std::min(ParallelThreads(), static_cast<unsigned>(maxThreads))
                                 : ParallelThreads();
    if (progress && !progress(0.0)) {
        return false;
    }
    ParallelFor(0, static_cast<int>(blocks), threads, [&](int block) {
        if (cancelled.load()) {
            return;
        }
        // Only the calling thread invokes the callback, so it need not be thread-safe. Dividing by
        // the number of keys is sound here, because a block exists only if there are keys.
        if (std::this_thread::get_id() == caller && progress &&
            !progress(static_cast<double>(done.load()) / static_cast<double>(keys.size()))) {
            cancelled.store(true);
            return;
        }
        const std::size_t from = static_cast<std::size_t>(block) * kBlock;
        const std::size_t to = std::min(keys.size(), from + kBlock);
        // Blocks cover disjoint slots, so threads write to logP without locking; only the progress
        // count and the cancel flag are shared atomics.
        for (std::size_t slot = from; slot < to; ++slot) {
            compute(slot);
        }
        done.fetch_add(to - from);
    });
    if (cancelled.load()) {
        return false;
    }
    // Copied out only after all blocks have finished, so a cancelled run leaves the statistics
    // without any partly filled p-values.
    for (std::size_t r = 0; r < count; ++r) {
        statistics[r].logP = logP[slotOf[r]];
        statistics[r].hasPValue = true;
    }
    return true;
}

}  // namespace

// p- and q-values where wanted, then a stable sort by value, so that equal values keep
// their generation order (always for short rankings, and reproducibly for long ones).
bool FinishRanking(CRankingBuild& build, CLogFactorials& logFactorials,
                   const COrderingProgress& progress) {
    std::vector<COverlapStatistics>& statistics = build.statistics;
    const int criterion = build.criterion;
    if (NeedsPValues(criterion) || build.withPValues) {
        // The table has to reach the universe before the tails are computed, since ComputePValues
        // gets it as const and its threads all read it.
        logFactorials.Reserve(build.universe);
        if (!ComputePValues(build.records, statistics, build.sizes, build.universe, logFactorials,
                            build.maxThreads, progress)) {
            return false;
        }
        std::vector<double> logP(statistics.size());
        std::transform(statistics.begin(), statistics.end(), logP.begin(),
                       [](const COverlapStatistics& s) { return s.logP; });
        // The correction depends on all p-values of the ranking together, so it has to wait until
        // every record has one.
        const std::vector<double> logQ = BenjaminiHochbergLog(logP);
        for (std::size_t r = 0; r < statistics.size(); ++r) {
            statistics[r].logQ = logQ[r];
            statistics[r].hasQValue = true;
            if (NeedsPValues(criterion)) {
                // Replaces the placeholder 0 from the counting step with -log10 p or -log10 q, so
                // that smaller probabilities sort first. Other criteria keep their scores even
                // when p-values were asked for.
                build.records[r].value =
                    MinusLog10(criterion == kPValue ? statistics[r].logP : logQ[r]);
            }
        }
    }
    // Sorts indices and not records, so that one order can be applied to records and statistics
    // alike and keep them parallel.
    std::vector<std::size_t> order(build.records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&build](std::size_t a, std::size_t b) {
        // Descending and strict: equal values compare false both ways, which lets the stable sort
        // leave them in generation order.
        return build.records[a].value > build.records[b].value;
    });
    std::vector<RankingRecord> records;
    std::vector<COverlapStatistics> sortedStatistics;
    records.reserve(order.size());
    sortedStatistics.reserve(order.size());
    for (std::size_t r : order) {
        records.push_back(build.records[r]);
        sortedStatistics.push_back(statistics[r]);
    }
    build.records = std::move(records);
    build.statistics = std::move(sortedStatistics);
    return true;
}

const char* CriterionLabel(int criterion) {
    // Indexed by the criterion constants, so the order here must match theirs. A new criterion
    // needs a label as well as a larger count, or its entry would be null.
    static const char* const labels[kCriterionCount] = {"overlap metric",
                                                        "intersection size",
                                                        "significance (-log10 p)",
                                                        "significance after BH (-log10 q)",
                                                        "odds ratio",
                                                        "Jaccard index",
                                                        "enrichment (observed / expected)"};
    return criterion >= 0 && criterion < kCriterionCount ? labels[criterion] : "value";
}
