#include "core/matrix/IntersectionSizes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "core/model/ParallelFor.h"

namespace {

// Below this many columns the inclusive counts are quicker on one thread.
constexpr int kParallelFrom = 4096;

std::vector<MembershipBits> VisibleMasks(const CIntersectionInput& input) {
    std::vector<MembershipBits> masks;
    masks.reserve(input.masks.size());
    for (const MembershipBits& mask : input.masks) {
        masks.push_back(mask & input.visible);
    }
    return masks;
}

template <typename Body>
void ForEachBit(const MembershipBits& bits, Body&& body) {
    for (int w = 0; w < kMaxSets / 64; ++w) {
        for (std::uint64_t word = bits.Word(w); word != 0; word &= word - 1) {
            body(w * 64 + std::countr_zero(word));
        }
    }
}

// Every element whose pattern holds all of a column's sets lies in the column of its own
// pattern, so a column's inclusive count is its own count plus those of the columns whose
// patterns hold its pattern and more: columns of a higher degree, among the columns of each
// of its sets. The columns are numbered by degree, highest first, so that those candidates
// are a prefix of every list and bitmap. A column whose rarest set has few candidates tests
// them one by one; any other column ands the bitmaps of its sets, rarest first (in
// collections where every set holds most elements), the later ones only over the words
// that still hold a candidate, and counts what is left.
class CSupersetSums {
public:
    CSupersetSums(const std::vector<MembershipBits>& masks, const std::vector<int>& counts) {
        const std::size_t n = masks.size();
        std::vector<int> byDegree(n);
        std::iota(byDegree.begin(), byDegree.end(), 0);
        std::stable_sort(byDegree.begin(), byDegree.end(), [&](int a, int b) {
            return masks[static_cast<std::size_t>(a)].Count() >
                   masks[static_cast<std::size_t>(b)].Count();
        });
        positionOfColumn_.resize(n);
        higher_.resize(n);
        for (std::size_t p = 0; p < n; ++p) {
            const auto c = static_cast<std::size_t>(byDegree[p]);
            positionOfColumn_[c] = p;
            masks_.push_back(masks[c]);
            counts_.push_back(counts[c]);
            all_ += counts[c];
            const bool newDegree = p == 0 || masks_[p].Count() != masks_[p - 1].Count();
            higher_[p] = newDegree ? p : higher_[p - 1];
        }
        words_ = (n + 63) / 64;
        begin_.assign(kMaxSets + 1, 0);
        for (const MembershipBits& mask : masks_) {
            ForEachBit(mask, [&](int k) { ++begin_[static_cast<std::size_t>(k) + 1]; });
        }
        for (int k = 0; k < kMaxSets; ++k) {
            begin_[k + 1] += begin_[k];
        }
        setOfRank_.resize(kMaxSets);
        std::iota(setOfRank_.begin(), setOfRank_.end(), 0);
        std::stable_sort(setOfRank_.begin(), setOfRank_.end(),
                         [this](int a, int b) { return Size(a) < Size(b); });
        rankOfSet_.resize(kMaxSets);
        for (int rank = 0; rank < kMaxSets; ++rank) {
            rankOfSet_[static_cast<std::size_t>(setOfRank_[static_cast<std::size_t>(rank)])] =
                static_cast<std::size_t>(rank);
        }
        heavy_.assign(words_, 0);
        for (std::size_t p = 0; p < n; ++p) {
            heavy_[p / 64] |= counts_[p] > 1 ? std::uint64_t{1} << (p % 64) : 0;
        }
        columnsOfSet_.resize(begin_[kMaxSets]);
        bitmaps_.assign(static_cast<std::size_t>(kMaxSets) * words_, 0);
        std::vector<std::size_t> next(begin_.begin(), begin_.end() - 1);
        for (std::size_t p = 0; p < n; ++p) {
            ForEachBit(masks_[p], [&](int k) {
                const auto set = static_cast<std::size_t>(k);
                columnsOfSet_[next[set]++] = static_cast<int>(p);
                bitmaps_[set * words_ + p / 64] |= std::uint64_t{1} << (p % 64);
            });
        }
    }

    // The inclusive count of column c (numbered as the caller's arrays); scratch: words of
    // the caller's own, reused from column to column.
    long long Sum(std::size_t c, std::vector<std::uint64_t>& scratch) const {
        const std::size_t p = positionOfColumn_[c];
        const MembershipBits& pattern = masks_[p];
        if (pattern.None()) {
            return all_;
        }
        // The candidates: columns 0 .. higher - 1, of a higher degree.
        const std::size_t higher = higher_[p];
        const long long own = counts_[p];
        if (higher == 0) {
            return own;
        }
        // The pattern's sets from the rarest up: its bits moved to the sets' ranks by size.
        MembershipBits ranks;
        ForEachBit(pattern, [&](int k) { ranks.Set(rankOfSet_[static_cast<std::size_t>(k)]); });
        int setsOfPattern[kMaxSets];
        int degree = 0;
        ForEachBit(ranks, [&](int rank) {
            setsOfPattern[degree++] = setOfRank_[static_cast<std::size_t>(rank)];
        });
        const int rarest = setsOfPattern[0];
        const auto first = columnsOfSet_.begin() + static_cast<long>(begin_[rarest]);
        const auto last =
            std::lower_bound(first, columnsOfSet_.begin() + static_cast<long>(begin_[rarest + 1]),
                             static_cast<int>(higher));
        const std::size_t words = (higher + 63) / 64;
        if (static_cast<std::size_t>(last - first) <= kListScanLimit * words) {
            long long sum = own;
            for (auto d = first; d != last; ++d) {
                const auto candidate = static_cast<std::size_t>(*d);
                sum += (masks_[candidate] & pattern) == pattern ? counts_[candidate] : 0;
            }
            return sum;
        }
        scratch.assign(Bitmap(rarest), Bitmap(rarest) + words);
        if (higher % 64 != 0) {  // the last word's higher bits are columns of lower degree
            scratch[words - 1] &= (std::uint64_t{1} << (higher % 64)) - 1;
        }
        // The first ands leave most words live: plain loops over all words do them fastest.
        int anded = 1;
        for (const int plain = std::min(degree, kPlainAnds); anded < plain; ++anded) {
            const std::uint64_t* __restrict bitmap = Bitmap(setsOfPattern[anded]);
            std::uint64_t* __restrict out = scratch.data();
            for (std::size_t w = 0; w < words; ++w) {
                out[w] &= bitmap[w];
            }
        }
        // The words still holding a candidate thin out fast: the later ands take only those.
        std::vector<std::uint32_t>& live = LiveWords(words);
        std::size_t liveCount = words;
        for (int s = anded; s < degree && liveCount > 0; ++s) {
            const std::uint64_t* bitmap = Bitmap(setsOfPattern[s]);
            std::size_t kept = 0;
            for (std::size_t j = 0; j < liveCount; ++j) {
                const std::uint32_t w = live[j];
                const std::uint64_t word = scratch[w] & bitmap[w];
                scratch[w] = word;
                live[kept] = w;
                kept += word != 0 ? 1 : 0;
            }
            liveCount = kept;
        }
        long long sum = own;
        for (std::size_t j = 0; j < liveCount; ++j) {
            const std::uint32_t w = live[j];
            sum += std::popcount(scratch[w]);
            for (std::uint64_t word = scratch[w] & heavy_[w]; word != 0; word &= word - 1) {
                sum += counts_[w * std::size_t{64} +
                               static_cast<std::size_t>(std::countr_zero(word))] -
                       1;
            }
        }
        return sum;
    }

private:
    // A rarest set of at most this many candidates per bitmap word is scanned candidate by
    // candidate: each test reads a mask from afar, each word of an and is cheap.
    static constexpr std::size_t kListScanLimit = 8;
    // How many sets' bitmaps are anded over all words before only live words are.
    static constexpr int kPlainAnds = 16;

    // The indices 0 .. words - 1, in a list of the calling thread's own.
    static std::vector<std::uint32_t>& LiveWords(std::size_t words) {
        thread_local std::vector<std::uint32_t> live;
        live.resize(words);
        std::iota(live.begin(), live.end(), 0u);
        return live;
    }

    std::size_t Size(int set) const { return begin_[set + 1] - begin_[set]; }
    const std::uint64_t* Bitmap(int set) const {
        return bitmaps_.data() + static_cast<std::size_t>(set) * words_;
    }

    // Columns by degree, highest first: masks, counts, and for each the first column of
    // its own degree.
    std::vector<MembershipBits> masks_;
    std::vector<long long> counts_;
    std::vector<std::size_t> higher_;
    std::vector<std::size_t> positionOfColumn_;  // the caller's column -> position here
    std::size_t words_ = 0;
    long long all_ = 0;
    std::vector<std::size_t> begin_;      // per set, where its columns start in columnsOfSet_
    std::vector<int> columnsOfSet_;       // ascending within each set
    std::vector<std::uint64_t> bitmaps_;  // per set, one bit per column holding it
    std::vector<std::uint64_t> heavy_;    // the columns of more than one element
    std::vector<int> setOfRank_;          // the sets from the one of fewest columns up
    std::vector<std::size_t> rankOfSet_;
};

std::vector<int> InclusiveCounts(const std::vector<MembershipBits>& masks,
                                 const std::vector<int>& counts) {
    const CSupersetSums sums(masks, counts);
    std::vector<int> inclusive(masks.size());
    const int columns = static_cast<int>(masks.size());
    ParallelFor(0, columns, columns < kParallelFrom ? 1u : ParallelThreads(), [&](int c) {
        thread_local std::vector<std::uint64_t> scratch;
        inclusive[static_cast<std::size_t>(c)] =
            static_cast<int>(sums.Sum(static_cast<std::size_t>(c), scratch));
    });
    return inclusive;
}

}  // namespace

std::vector<int> ColumnsHoldingPattern(const std::vector<MembershipBits>& masks,
                                       const MembershipBits& visible, int column) {
    const MembershipBits pattern = masks[static_cast<std::size_t>(column)] & visible;
    std::vector<int> holding;
    for (std::size_t d = 0; d < masks.size(); ++d) {
        if ((masks[d] & pattern) == pattern) {
            holding.push_back(static_cast<int>(d));
        }
    }
    return holding;
}

long long DistinctElementsOfVisibleSets(const CIntersectionInput& input) {
    long long distinct = 0;
    for (std::size_t c = 0; c < input.masks.size(); ++c) {
        if ((input.masks[c] & input.visible).Any()) {
            distinct += input.exclusiveCounts[c];
        }
    }
    return distinct;
}

std::vector<int> InclusiveCounts(const CIntersectionInput& input) {
    return InclusiveCounts(VisibleMasks(input), input.exclusiveCounts);
}

std::vector<CIntersectionSize> MeasureIntersections(const CIntersectionInput& input,
                                                    InclusiveCounting counting) {
    const std::vector<MembershipBits> masks = VisibleMasks(input);

    // p_i of every visible set: its size is the sum of the exclusive counts of its columns.
    const long long distinct = DistinctElementsOfVisibleSets(input);
    // A background smaller than the elements there are would make p_i exceed 1.
    const double n = static_cast<double>(std::max(input.background, distinct));
    std::vector<double> setSize(kMaxSets, 0.0);
    for (std::size_t c = 0; c < masks.size(); ++c) {
        ForEachBit(masks[c], [&](int k) {
            setSize[static_cast<std::size_t>(k)] += input.exclusiveCounts[c];
        });
    }
    // Products as sums of logarithms over the column's own sets only: with a hundred sets
    // a product over all of them per column would cost most of a rebuild. A set holding
    // every element (p = 1) leaves no element outside it, so it stays out of the sums.
    std::vector<double> logP(kMaxSets, 0.0);
    std::vector<double> logNotP(kMaxSets, 0.0);
    MembershipBits fullSets;
    double logOutsideAll = 0.0;
    ForEachBit(input.visible, [&](int k) {
        const auto set = static_cast<std::size_t>(k);
        const double p = n > 0.0 ? setSize[set] / n : 0.0;
        logP[set] = std::log(p);
        if (p >= 1.0) {
            fullSets.Set(set);
        } else {
            logNotP[set] = std::log1p(-p);
            logOutsideAll += logNotP[set];
        }
    });

    std::vector<CIntersectionSize> sizes(masks.size());
    for (std::size_t c = 0; c < masks.size(); ++c) {
        double logInSets = 0.0;
        double logNotInSets = 0.0;
        ForEachBit(masks[c], [&](int k) {
            logInSets += logP[static_cast<std::size_t>(k)];
            logNotInSets += logNotP[static_cast<std::size_t>(k)];
        });
        const double inclusive = n * std::exp(logInSets);
        const bool outsideAFullSet = (fullSets & masks[c]) != fullSets;
        const double exclusive =
            outsideAFullSet ? 0.0 : n * std::exp(logInSets + logOutsideAll - logNotInSets);
        sizes[c] = {input.exclusiveCounts[c], 0, exclusive, inclusive};
    }
    if (counting == InclusiveCounting::kNow) {
        const std::vector<int> inclusive = InclusiveCounts(masks, input.exclusiveCounts);
        for (std::size_t c = 0; c < masks.size(); ++c) {
            sizes[c].inclusive = inclusive[c];
        }
    }
    return sizes;
}
