#include "core/matrix/ClusteringOrder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <thread>
#include <type_traits>
#include <utility>

#include "core/matrix/LastMinimum.h"
#include "core/matrix/MergeCrew.h"
#include "core/matrix/ProgressTicker.h"
#include "core/model/ParallelFor.h"

namespace {

// Marks a bound that must never be taken (see FindLastMinimum).
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kDeadSlot = ~std::uint32_t{0};
// Entries of a row below its slot whose minimum each row keeps (a block), and entries whose
// minimum of those block minima it keeps as well (a group).
constexpr int kBlock = 256;
constexpr int kGroup = 16 * kBlock;
// Below this many items the store is filled on the calling thread alone.
constexpr int kParallelFrom = 512;
// Below this many items, and on a machine whose processors other work already takes, the
// whole clustering runs on the calling thread: helpers gain less than a few tens of
// milliseconds at this size, while waking them makes the scheduler move the work around and
// usually leaves the calling thread sharing a processor for all of its merges, at half
// speed (measured: 1.6-1.9 times the time on one thread).
constexpr int kParallelOnATakenMachineFrom = 8000;
// Threads a merge spreads its pass over at most (the crew cuts each pass by its work).
constexpr unsigned kMaxMergeThreads = 4;
// Live slots looked ahead when the new distances are written into the rows above.
constexpr std::size_t kPrefetchAhead = 16;
constexpr int kFloatsPerLine = 64 / sizeof(float);

// Scans count values got through value(i) like FindLastMinimum: the smallest, the last index
// on a tie, NaN never taken.
template <typename Value>
CLastMinimum LastMinimumOf(int count, const Value& value) {
    CLastMinimum best{kInfinity, -1};
    for (int i = 0; i < count; ++i) {
        const float v = value(i);
        if (v <= best.value) {
            best = {v, i};
        }
    }
    return best;
}

// Lower bounds of the minima of one kind of range (blocks or groups) of every row, with the
// last entry that attained each (-1 and NaN when the range held no live entry). The bounds of
// one range are kept together for all rows that have it, so that a merge, which changes one
// entry in every row, lowers bounds that lie side by side.
class CRangeBounds {
public:
    CRangeBounds(int n, int width) : width_(width) {
        const int ranges = (n - 1 + width - 1) / width;
        start_.assign(static_cast<std::size_t>(ranges) + 1, 0);
        for (int range = 0; range < ranges; ++range) {
            start_[Size(range) + 1] = start_[Size(range)] + Size(n - (range * width + 1));
        }
    }
    std::size_t Bytes() const { return start_.back() * (sizeof(float) + sizeof(int)); }
    // Places the arrays at data, which holds Bytes() bytes; returns the end.
    char* Place(char* data) {
        value_ = reinterpret_cast<float*>(data);
        index_ = reinterpret_cast<int*>(data + start_.back() * sizeof(float));
        return data + Bytes();
    }
    // Number of ranges of row (which holds entries 0 .. row - 1).
    int Count(int row) const { return (row + width_ - 1) / width_; }
    float Value(int row, int range) const { return value_[At(row, range)]; }
    int Index(int row, int range) const { return index_[At(row, range)]; }
    void Set(int row, int range, CLastMinimum least) {
        const std::size_t at = At(row, range);
        value_[at] = least.index < 0 ? kNone : least.value;
        index_[at] = least.index;
    }
    // The bounds of the range that holds entry k, in every row that has that entry: a merge
    // changes entry k of all those rows, and finds their bounds without a division each.
    class CColumn {
    public:
        // Entry k of the row became v: a larger value only loosens the bound; a smaller one,
        // or an equal one further right, becomes the bound.
        void Lower(int row, float v) const {
            const std::size_t at = first_ + Size(row);
            if (index_[at] < 0 || v < value_[at] || (v == value_[at] && k_ > index_[at])) {
                value_[at] = v;
                index_[at] = k_;
            }
        }

    private:
        friend class CRangeBounds;
        CColumn(float* value, int* index, std::size_t first, int k)
            : value_(value), index_(index), first_(first), k_(k) {}
        float* value_;
        int* index_;
        // Where row 0 would lie; rows above the range's first row are at first_ + row.
        std::size_t first_;
        int k_;
    };
    CColumn Column(int k) const {
        const int range = k / width_;
        return {value_, index_, start_[Size(range)] - Size(range * width_ + 1), k};
    }

private:
    static std::size_t Size(int i) { return static_cast<std::size_t>(i); }
    std::size_t At(int row, int range) const {
        return start_[Size(range)] + Size(row - (range * width_ + 1));
    }

    int width_;
    std::vector<std::size_t> start_;
    float* value_ = nullptr;
    int* index_ = nullptr;
};

// The slot to merge next among keys (NaN for none): the smallest key, the last slot on a
// tie. A tournament over the slots, so that changing one key costs a path to the root.
class CPickTree {
public:
    explicit CPickTree(const std::vector<float>& keys) : keys_(keys) {
        while (leaves_ < keys.size()) {
            leaves_ *= 2;
        }
        winner_.assign(2 * leaves_, -1);
        for (std::size_t slot = 0; slot < keys.size(); ++slot) {
            winner_[leaves_ + slot] = static_cast<int>(slot);
        }
        for (std::size_t node = leaves_ - 1; node >= 1; --node) {
            winner_[node] = Better(winner_[2 * node], winner_[2 * node + 1]);
        }
    }
    // The keys changed at slot.
    void Update(int slot) {
        for (std::size_t node = (leaves_ + static_cast<std::size_t>(slot)) / 2; node >= 1;
             node /= 2) {
            winner_[node] = Better(winner_[2 * node], winner_[2 * node + 1]);
        }
    }
    // -1 when no key is left.
    int Top() const { return winner_[1]; }

private:
    int Better(int a, int b) const {
        const bool takeA = a >= 0 && !std::isnan(keys_[static_cast<std::size_t>(a)]);
        const bool takeB = b >= 0 && !std::isnan(keys_[static_cast<std::size_t>(b)]);
        if (!takeA || !takeB) {
            return takeA ? a : (takeB ? b : -1);
        }
        const float ka = keys_[static_cast<std::size_t>(a)];
        const float kb = keys_[static_cast<std::size_t>(b)];
        return ka < kb || (ka == kb && a > b) ? a : b;
    }

    const std::vector<float>& keys_;
    std::size_t leaves_ = 1;
    std::vector<int> winner_;
};

struct ClusterNode {
    unsigned char isLeaf = 0;
    int left = -1;
    int right = -1;
    int size = 1;
    float similarity = 1.0f;
};

// The child that goes left when nodes a and b merge.
int LeftChild(const std::vector<ClusterNode>& nodes, int a, int b) {
    const ClusterNode& na = nodes[static_cast<std::size_t>(a)];
    const ClusterNode& nb = nodes[static_cast<std::size_t>(b)];
    if (na.size == nb.size) {
        if (na.similarity > nb.similarity) {
            return a;
        }
        if (na.similarity == 0.0f && nb.similarity == 0.0f) {
            return std::min(a, b);
        }
        return b;
    }
    const ClusterNode& larger = na.size > nb.size ? na : nb;
    const ClusterNode& smaller = na.size > nb.size ? nb : na;
    const bool smallerFirst = larger.similarity == 0.0f && smaller.size != 1;
    return (na.size > nb.size) != smallerFirst ? a : b;
}

std::vector<int> LeafOrder(const std::vector<ClusterNode>& nodes, int root) {
    std::vector<int> order;
    std::vector<int> stack{root};
    while (!stack.empty()) {
        const ClusterNode& record = nodes[static_cast<std::size_t>(stack.back())];
        const int node = stack.back();
        stack.pop_back();
        if (record.isLeaf) {
            order.push_back(node);
        } else {
            stack.push_back(record.right);
            stack.push_back(record.left);
        }
    }
    return order;
}

unsigned ThreadsFor(int n) {
    if (n < kParallelFrom || (n < kParallelOnATakenMachineFrom && ProcessorsAllTaken())) {
        return 1;
    }
    return ParallelThreads();
}

// Average linkage over slots: slot k holds one cluster; each cluster caches its nearest
// lower slot. A merge keeps the higher slot of the closest pair, empties the lower one and
// rescans the rows that pointed at either. The straightforward method rescans those rows at
// once; on data where most columns share one nearest (a column in almost every set), that
// is most rows at every merge with that column. Here a row that must be rescanned is only
// marked, with a lower bound of its new minimum as its key, and rescanned when that bound
// is the smallest key left: the picks are the same, because
// - a marked row's cached value would be the exact minimum of its row (it was rescanned)
//   and stays so while its entries change, since an averaged distance is at least the
//   smaller of the two it averages; its exact minimum now is what it would cache;
// - only rounding can make an average smaller than both, or equal to the smaller of two
//   different ones; before such a change a marked row is rescanned at once, as it would
//   have been;
// - a row whose key is a lower bound can only win the pick by being rescanned first.
// The store is the triangle of distances; each row keeps the minima of its blocks and of
// its groups of blocks as lower bounds with the last index that attained them, so that a
// rescan recomputes only the blocks whose bound no longer matches a live entry.
class CAverageLinkage {
public:
    static std::size_t StoreBytes(int n) { return Size(n) * Size(n - 1) / 2 * sizeof(float); }

    // The store and the bounds' memory (blocks.Bytes() + groups.Bytes()) must be non-empty.
    CAverageLinkage(int n, CPageBlock store, CPageBlock boundsMemory, CRangeBounds blocks,
                    CRangeBounds groups, CInitialDistanceGather gather)
        : n_(n),
          storeBlock_(std::move(store)),
          boundsBlock_(std::move(boundsMemory)),
          store_(static_cast<float*>(storeBlock_.Data())),
          blocks_(std::move(blocks)),
          groups_(std::move(groups)),
          threads_(ThreadsFor(n)),
          gather_(std::move(gather)) {
        groups_.Place(blocks_.Place(static_cast<char*>(boundsBlock_.Data())));
        nodes_.assign(Size(2 * n - 1), ClusterNode{});
        active_.resize(Size(n));
        skip_.assign(Size(n), 0);
        nearest_.assign(Size(n), 0);
        nearestDistance_.assign(Size(n), FLT_MAX);
        marked_.assign(Size(n), 0);
        exact_.assign(Size(n), 1);
        key_.assign(Size(n), kNone);
        liveSlots_.resize(Size(n));
        for (int k = 0; k < n; ++k) {
            nodes_[Size(k)].isLeaf = 1;
            active_[Size(k)] = k;
            liveSlots_[Size(k)] = k;
        }
    }

    std::optional<std::vector<int>> Run(const CDistanceRowFiller& fillRow,
                                        const COrderingProgress& progress) {
        CProgressTicker ticker(progress, 2LL * n_);
        if (!Fill(fillRow, ticker)) {
            return std::nullopt;
        }
        ParallelFor(1, n_, threads_, [&](int i) {
            RecomputeRow(i);
            Rescan(i);
        });
        CPickTree pick(key_);
        CMergeCrew crew(std::min(threads_, kMaxMergeThreads) - 1);
        changed_.resize(crew.MaxShares());
        initialToLow_.resize(changed_.size());
        for (int m = n_; m < 2 * n_ - 1; ++m) {
            if (!ticker.Step(m)) {
                return std::nullopt;
            }
            Merge(m, pick, crew);
        }
        return LeafOrder(nodes_, 2 * n_ - 2);
    }

private:
    static std::size_t Size(int i) { return static_cast<std::size_t>(i); }

    // Row i holds the distances to the slots 0 .. i - 1.
    float* Row(int i) const { return store_ + Size(i) * Size(i - 1) / 2; }
    bool IsActive(int slot) const { return active_[Size(slot)] != -1; }
    // A slot that holds one item, never merged: its distances are still the initial ones.
    bool IsSingle(int slot) const { return active_[Size(slot)] >= 0 && active_[Size(slot)] < n_; }

    // The initial distances of slot j to the live slots at positions [begin, end).
    const float* GatherInitial(int j, std::size_t begin, std::size_t end, unsigned part) {
        std::vector<float>& out = initialToLow_[part];
        out.resize(end - begin);
        gather_(j, liveSlots_.data() + begin, static_cast<int>(end - begin), out.data());
        return out.data();
    }
    ClusterNode& Node(int node) { return nodes_[Size(node)]; }

    // Fills the rows in one parallel loop, the longest first, so that the threads run out of
    // work together and the loop waits once for a thread that the system keeps waiting, not
    // once per chunk. The calling thread reports the progress and notices a cancel, and
    // the rows not yet begun are then left.
    bool Fill(const CDistanceRowFiller& fillRow, CProgressTicker& ticker) {
        std::vector<float> rowMax(Size(n_), FLT_MIN);
        std::atomic<int> rowsDone{0};
        std::atomic<bool> cancelled{false};
        const std::thread::id caller = std::this_thread::get_id();
        ParallelFor(1, n_, threads_, [&](int j) {
            if (cancelled.load(std::memory_order_relaxed)) {
                return;
            }
            if (std::this_thread::get_id() == caller &&
                !ticker.Step(rowsDone.load(std::memory_order_relaxed))) {
                cancelled.store(true, std::memory_order_relaxed);
                return;
            }
            const int i = n_ - j;
            float* row = Row(i);
            fillRow(i, row);
            rowMax[Size(i)] = *std::max_element(row, row + i);
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        });
        if (cancelled.load()) {
            return false;
        }
        dmax_ = *std::max_element(rowMax.begin(), rowMax.end());
        return true;
    }

    // A bound that still matches its live entry.
    bool Holds(int row, int entry, float value) const {
        return skip_[Size(entry)] == 0 && Row(row)[entry] == value;
    }

    void RecomputeBlock(int row, int block) {
        const int begin = block * kBlock;
        const int count = std::min(kBlock, row - begin);
        CLastMinimum least = FindLastMinimum(Row(row) + begin, &skip_[Size(begin)], count);
        if (least.index >= 0) {
            least.index += begin;
        }
        blocks_.Set(row, block, least);
    }

    // The exact minimum of a group from its blocks' bounds, recomputing stale blocks.
    void RecomputeGroup(int row, int group) {
        const int first = group * (kGroup / kBlock);
        const int count = std::min(kGroup / kBlock, blocks_.Count(row) - first);
        for (;;) {
            const CLastMinimum least =
                LastMinimumOf(count, [&](int i) { return blocks_.Value(row, first + i); });
            const int entry = least.index < 0 ? -1 : blocks_.Index(row, first + least.index);
            if (least.index < 0 || Holds(row, entry, least.value)) {
                groups_.Set(row, group, {least.value, entry});
                return;
            }
            RecomputeStaleBlocks(row, first, count);
        }
    }

    // Recomputes every block of [first, first + count) whose bound no longer matches its
    // entry and is at most the smallest bound that does. Taking the smallest bound again and
    // again would recompute the same blocks one after another; fetching their stretches of
    // the row together lets the memory deliver them side by side.
    void RecomputeStaleBlocks(int row, int first, int count) {
        std::array<int, kGroup / kBlock> stale{};
        int staleCount = 0;
        float leastHolding = kInfinity;
        for (int block = first; block < first + count; ++block) {
            const int entry = blocks_.Index(row, block);
            if (entry < 0) {
                continue;
            }
            const float bound = blocks_.Value(row, block);
            if (Holds(row, entry, bound)) {
                leastHolding = std::min(leastHolding, bound);
            } else {
                stale[Size(staleCount++)] = block;
            }
        }
        const auto due = std::remove_if(stale.begin(), stale.begin() + staleCount, [&](int block) {
            return blocks_.Value(row, block) > leastHolding;
        });
        const float* values = Row(row);
        for (auto block = stale.begin(); block != due; ++block) {
            for (int line = 0; line < kBlock; line += kFloatsPerLine) {
                __builtin_prefetch(values + *block * kBlock + line, 0);
            }
        }
        for (auto block = stale.begin(); block != due; ++block) {
            RecomputeBlock(row, *block);
        }
    }

    void RecomputeRow(int row) {
        for (int block = 0; block < blocks_.Count(row); ++block) {
            RecomputeBlock(row, block);
        }
        for (int group = 0; group < groups_.Count(row); ++group) {
            RecomputeGroup(row, group);
        }
    }

    // Smallest distance over the live slots below r, the last such slot on a tie; the old
    // values stay when no live slot lies below r. Every bound is at most the live minimum of
    // its range and no live entry right of its index equals it, so a bound that still matches
    // its live entry is that range's exact minimum, and the smallest of all bounds (the last
    // on a tie) that is exact is the answer.
    void Rescan(int r) {
        for (;;) {
            const CLastMinimum least =
                LastMinimumOf(groups_.Count(r), [&](int g) { return groups_.Value(r, g); });
            if (least.index < 0) {
                break;
            }
            const int entry = groups_.Index(r, least.index);
            if (Holds(r, entry, least.value)) {
                nearest_[Size(r)] = entry;
                nearestDistance_[Size(r)] = least.value;
                break;
            }
            RecomputeGroup(r, least.index);
        }
        marked_[Size(r)] = 0;
        exact_[Size(r)] = 1;
        key_[Size(r)] = IsActive(nearest_[Size(r)]) ? nearestDistance_[Size(r)] : kNone;
    }

    // The smallest of the row's group bounds: at most every live entry of the row.
    float Floor(int r) const {
        const CLastMinimum least =
            LastMinimumOf(groups_.Count(r), [&](int g) { return groups_.Value(r, g); });
        return least.index < 0 ? kNone : least.value;
    }

    // The pick: the smallest key, rescanning marked rows whose bound comes first.
    int PickSlot(CPickTree& pick) {
        for (;;) {
            const int slot = pick.Top();
            if (!marked_[Size(slot)]) {
                return slot;
            }
            Rescan(slot);
            pick.Update(slot);
        }
    }

    void Merge(int m, CPickTree& pick, CMergeCrew& crew) {
        const int k = PickSlot(pick);
        const int low = nearest_[Size(k)];
        const float d = nearestDistance_[Size(k)];
        const int a = active_[Size(k)];
        const int b = active_[Size(low)];
        const int left = LeftChild(nodes_, a, b);
        ClusterNode& node = Node(m);
        node.left = left;
        node.right = left == a ? b : a;
        node.size = Node(a).size + Node(b).size;
        node.similarity = std::min({1.0f - d / dmax_, Node(a).similarity, Node(b).similarity});

        const CLink link{k, low, static_cast<float>(Node(a).size),
                         static_cast<float>(Node(b).size)};
        const std::size_t first =
            Size(std::upper_bound(liveSlots_.begin(), liveSlots_.end(), low) - liveSlots_.begin());
        const std::size_t aboveK = Size(
            std::upper_bound(liveSlots_.begin() + static_cast<long>(first), liveSlots_.end(), k) -
            liveSlots_.begin());
        const std::size_t count = liveSlots_.size() - first;
        // The stretch of row k below low is linked in order, many times faster per slot.
        const unsigned parts = crew.Plan(count + Size(low) / 16);
        float* rowK = Row(k);
        const float* rowLow = Row(low);
        const bool lowIsSingle = gather_ && IsSingle(low);
        // A row above k is written in its own store row, one between low and k at most read
        // there, so every share takes its part of both stretches.
        const auto linkAbove = [&](auto inRowsAboveK, std::size_t from, std::size_t to,
                                   unsigned part) {
            const std::size_t begin = from + (to - from) * part / parts;
            const std::size_t end = from + (to - from) * (part + 1) / parts;
            const float* initialToLow =
                lowIsSingle ? GatherInitial(low, begin, end, part) : nullptr;
            LinkAboveLow<decltype(inRowsAboveK)::value>(link, begin, end, initialToLow,
                                                        changed_[part]);
        };
        const auto share = [&](unsigned part) {
            LinkBelowLow(link, rowK, rowLow, static_cast<int>(Size(low) * part / parts),
                         static_cast<int>(Size(low) * (part + 1) / parts));
            linkAbove(std::false_type{}, first, aboveK - 1, part);
            linkAbove(std::true_type{}, aboveK, liveSlots_.size(), part);
        };
        crew.Run(parts, share);

        active_[Size(k)] = m;
        active_[Size(low)] = -1;
        skip_[Size(low)] = kDeadSlot;
        key_[Size(low)] = kNone;
        pick.Update(low);
        liveSlots_.erase(std::lower_bound(liveSlots_.begin(), liveSlots_.end(), low));
        RecomputeRow(k);
        Rescan(k);
        pick.Update(k);
        for (std::vector<int>& rows : changed_) {
            for (int r : rows) {
                pick.Update(r);
            }
            rows.clear();
        }
    }

    struct CLink {
        int k;
        int low;
        float sizeA;
        float sizeB;
    };

    // An average that rounding made smaller than both distances it averages, or equal to the
    // smaller of two different ones.
    static bool RoundedDown(float x, float y, float v) {
        const float least = std::min(x, y);
        return v < least || (v == least && x != y);
    }

    // Average linkage into row k from rows k and low for the slots in [begin, end) below
    // low, in one pass that the compiler can vectorise: entries of emptied slots are computed
    // too and stay masked.
    static void LinkBelowLow(const CLink& link, float* rowK, const float* rowLow, int begin,
                             int end) {
        const float sizeAB = link.sizeA + link.sizeB;
        for (int t = begin; t < end; ++t) {
            rowK[t] = (link.sizeA * rowK[t] + link.sizeB * rowLow[t]) / sizeAB;
        }
    }

    // Average linkage into slot k from k and low for the live slots at positions [begin, end)
    // of liveSlots_, all between low and k (kAboveK false: the distances lie in row k) or all
    // above k (kAboveK true: in the slots' own rows, whose bounds they may lower), and what
    // the change means to their rows: the rows that pointed at k or low are marked, with
    // their keys listed in changed. When low holds a single item, initialToLow holds its
    // distances to those slots as they were before any merge; they are still exact for
    // slots that hold a single item too, and reading them spares the pass one store row per
    // slot (most of its memory traffic on data where small columns join one large cluster
    // after another).
    template <bool kAboveK>
    void LinkAboveLow(const CLink& link, std::size_t begin, std::size_t end,
                      const float* initialToLow, std::vector<int>& changed) {
        const int k = link.k;
        const int low = link.low;
        const float sizeAB = link.sizeA + link.sizeB;
        float* rowK = Row(k);
        const CRangeBounds::CColumn blockBounds = blocks_.Column(k);
        const CRangeBounds::CColumn groupBounds = groups_.Column(k);
        for (std::size_t p = begin; p < end; ++p) {
            if (p + kPrefetchAhead < end) {
                const int ahead = liveSlots_[p + kPrefetchAhead];
                if constexpr (kAboveK) {
                    __builtin_prefetch(Row(ahead) + k, 1);
                }
                if (initialToLow == nullptr || !IsSingle(ahead)) {
                    __builtin_prefetch(Row(ahead) + low, 0);
                }
            }
            const int t = liveSlots_[p];
            const std::size_t s = Size(t);
            float* row = Row(t);
            float& toK = kAboveK ? row[k] : rowK[t];
            const float toLow =
                initialToLow != nullptr && IsSingle(t) ? initialToLow[p - begin] : row[low];
            const float x = toK;
            const float v = (link.sizeA * x + link.sizeB * toLow) / sizeAB;
            toK = v;
            if constexpr (kAboveK) {
                if (marked_[s] && RoundedDown(x, toLow, v)) {
                    row[k] = x;
                    Rescan(t);
                    row[k] = v;
                    changed.push_back(t);
                }
                if (!marked_[s] &&
                    (v < nearestDistance_[s] || (v == nearestDistance_[s] && k > nearest_[s]))) {
                    exact_[s] = 0;
                }
                blockBounds.Lower(t, v);
                groupBounds.Lower(t, v);
            }
            if (!marked_[s] && (nearest_[s] == k || nearest_[s] == low)) {
                Mark(t, kAboveK ? v : kInfinity);
                changed.push_back(t);
            }
        }
    }

    // Row t pointed at a merged slot; toK is its new distance to slot k (+infinity when k
    // lies above t). Its key becomes a lower bound of its new minimum: when its cache was
    // exact, every other entry is at least the cached distance.
    void Mark(int t, float toK) {
        const std::size_t s = Size(t);
        marked_[s] = 1;
        key_[s] = exact_[s] ? std::min(nearestDistance_[s], toK) : Floor(t);
    }

    int n_;
    CPageBlock storeBlock_;
    CPageBlock boundsBlock_;
    float* store_;
    CRangeBounds blocks_;
    CRangeBounds groups_;
    unsigned threads_;
    float dmax_ = FLT_MIN;
    std::vector<ClusterNode> nodes_;
    std::vector<int> active_;
    std::vector<std::uint32_t> skip_;
    std::vector<int> nearest_;
    std::vector<float> nearestDistance_;
    // Rows to be rescanned before their key may win, and rows whose cache is their exact
    // minimum; one byte each, so that threads may write neighbouring rows.
    std::vector<std::uint8_t> marked_;
    std::vector<std::uint8_t> exact_;
    std::vector<float> key_;
    std::vector<int> liveSlots_;
    std::vector<std::vector<int>> changed_;
    CInitialDistanceGather gather_;
    // Per share of a merge pass: the initial distances of the emptied slot to its live slots.
    std::vector<std::vector<float>> initialToLow_;
};

}  // namespace

std::size_t AverageLinkageStoreBytes(int n) {
    return CAverageLinkage::StoreBytes(n);
}

std::optional<std::vector<int>> AverageLinkageOrder(int n, const CDistanceRowFiller& fillRow,
                                                    const COrderingProgress& progress,
                                                    const CDistanceStoreSource& storeSource,
                                                    const CInitialDistanceGather& gather) {
    if (n <= 1) {
        return std::vector<int>(static_cast<std::size_t>(std::max(n, 0)), 0);
    }
    const auto obtain = [&](std::size_t bytes) {
        return storeSource ? storeSource(bytes) : CPageBlock(bytes);
    };
    try {
        CRangeBounds blocks(n, kBlock);
        CRangeBounds groups(n, kGroup);
        CPageBlock store = obtain(CAverageLinkage::StoreBytes(n));
        CPageBlock bounds = obtain(blocks.Bytes() + groups.Bytes());
        if (!store || !bounds) {
            return std::nullopt;
        }
        CAverageLinkage linkage(n, std::move(store), std::move(bounds), std::move(blocks),
                                std::move(groups), gather);
        return linkage.Run(fillRow, progress);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
