#include "core/matrix/BlockMinimaClustering.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <limits>
#include <new>
#include <thread>
#include <utility>

#include "core/matrix/LastMinimum.h"
#include "core/matrix/ProgressTicker.h"

namespace {

// Marks a candidate or a block minimum that must never be taken (see FindLastMinimum).
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
constexpr std::uint32_t kDeadSlot = ~std::uint32_t{0};
// Width of the blocks whose minima each row keeps, and number of blocks per group, whose
// minima each row keeps as well.
constexpr int kBlock = 256;
constexpr int kGroup = 16;
// Below this many items the store is filled on the calling thread alone.
constexpr int kParallelFrom = 512;
constexpr unsigned kMaxThreads = 8;
// Side of the square tiles in which the lower triangle is mirrored into the upper one.
constexpr int kTile = 32;
// Live rows looked ahead when the new distances are written into the other rows.
constexpr std::size_t kPrefetchAhead = 16;

// Lower bounds of the minima of the ranges (blocks or groups) of every row: for the ranges of
// row r, value[start[r] + range] and the last entry index that attained it (-1 and NaN when the
// range held no live entry).
struct CBounds {
    float* value = nullptr;
    int* index = nullptr;
    std::vector<std::size_t> start;

    static CBounds Layout(int n, int (*rangeCount)(int row)) {
        CBounds bounds;
        bounds.start.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 0; i < n; ++i) {
            bounds.start[static_cast<std::size_t>(i) + 1] =
                bounds.start[static_cast<std::size_t>(i)] + static_cast<std::size_t>(rangeCount(i));
        }
        return bounds;
    }
    std::size_t Bytes() const { return start.back() * (sizeof(float) + sizeof(int)); }
    // Places the arrays at data, which holds Bytes() bytes; returns the end.
    char* Place(char* data) {
        value = reinterpret_cast<float*>(data);
        index = reinterpret_cast<int*>(data + start.back() * sizeof(float));
        return data + Bytes();
    }
    void Set(int row, int range, const CLastMinimum& least, int firstEntry) {
        const std::size_t at =
            start[static_cast<std::size_t>(row)] + static_cast<std::size_t>(range);
        value[at] = least.index < 0 ? kNone : least.value;
        index[at] = least.index < 0 ? -1 : firstEntry + least.index;
    }
    // Entry k of the range became v: a larger value only loosens the bound; a smaller one, or
    // an equal one further right, becomes the bound.
    void Lower(int row, int range, int k, float v) {
        const std::size_t at =
            start[static_cast<std::size_t>(row)] + static_cast<std::size_t>(range);
        if (index[at] < 0 || v < value[at] || (v == value[at] && k > index[at])) {
            value[at] = v;
            index[at] = k;
        }
    }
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
    const unsigned available = std::max(1u, std::thread::hardware_concurrency());
    return n < kParallelFrom ? 1u : std::min(available, kMaxThreads);
}

// Runs body(i) for every i in [begin, end), spread over the given number of threads; each
// i runs exactly once, so the result does not depend on the number of threads.
template <typename Body>
void ParallelFor(int begin, int end, unsigned threads, const Body& body) {
    if (threads <= 1) {
        for (int i = begin; i < end; ++i) {
            body(i);
        }
        return;
    }
    std::atomic<int> next{begin};
    const auto work = [&] {
        for (int i = next.fetch_add(1); i < end; i = next.fetch_add(1)) {
            body(i);
        }
    };
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
}

// Average linkage over slots: slot k holds one cluster; each cluster caches its nearest
// lower slot. A merge keeps the higher slot of the closest pair, empties the lower one and
// rescans the rows that pointed at either. This is the straightforward method made fast
// without changing a single comparison:
// - the store is a square without its diagonal: row i holds the distances to the slots
//   below i and then to the slots above it, so both merged rows are read contiguously and
//   only one entry per other row (the mirror of the new distance) is written across rows;
// - emptied slots are passed over through a mask of slots, so nothing is written for them;
// - each row keeps, for every block of kBlock entries below its slot and for every group of
//   kGroup blocks, a lower bound of the range's minimum with the last index that attained
//   it; a change only lowers the bounds where needed, and a rescan searches the group bounds
//   and recomputes a group or block only when the bound it picked no longer matches a live
//   entry;
// - the closest pair is searched over a key per slot that is NaN unless the slot and its
//   nearest are live.
class CAverageLinkage {
public:
    static std::size_t StoreBytes(int n) { return Size(n) * Size(n - 1) * sizeof(float); }
    static CBounds BlockLayout(int n) { return CBounds::Layout(n, BlockCount); }
    static CBounds GroupLayout(int n) { return CBounds::Layout(n, GroupCount); }

    // The store and the bounds' memory (blocks.Bytes() + groups.Bytes()) must be non-empty.
    CAverageLinkage(int n, CPageBlock store, CPageBlock boundsMemory, CBounds blocks,
                    CBounds groups)
        : n_(n),
          stride_(Size(n - 1)),
          storeBlock_(std::move(store)),
          boundsBlock_(std::move(boundsMemory)),
          store_(static_cast<float*>(storeBlock_.Data())),
          blocks_(std::move(blocks)),
          groups_(std::move(groups)),
          threads_(ThreadsFor(n)) {
        groups_.Place(blocks_.Place(static_cast<char*>(boundsBlock_.Data())));
        nodes_.assign(Size(2 * n - 1), ClusterNode{});
        active_.resize(Size(n));
        skip_.assign(Size(n), 0);
        nearest_.assign(Size(n), 0);
        nearestDistance_.assign(Size(n), FLT_MAX);
        candidate_.assign(Size(n), kNone);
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
        MirrorLowerTriangle();
        ParallelFor(1, n_, threads_, [&](int i) {
            RecomputeRow(i);
            Rescan(i);
            candidate_[Size(i)] = nearestDistance_[Size(i)];
        });
        for (int m = n_; m < 2 * n_ - 1; ++m) {
            if (!ticker.Step(m)) {
                return std::nullopt;
            }
            Merge(m);
        }
        return LeafOrder(nodes_, 2 * n_ - 2);
    }

private:
    static std::size_t Size(int i) { return static_cast<std::size_t>(i); }
    static int BlockCount(int row) { return (row + kBlock - 1) / kBlock; }
    static int GroupCount(int row) { return (BlockCount(row) + kGroup - 1) / kGroup; }

    float* Row(int i) const { return store_ + Size(i) * stride_; }
    // Entry of slot j in row i (j != i).
    float& At(int i, int j) const { return Row(i)[j < i ? j : j - 1]; }
    bool IsActive(int slot) const { return active_[Size(slot)] != -1; }
    ClusterNode& Node(int node) { return nodes_[Size(node)]; }

    // Fills the rows below the diagonal in chunks, so that a cancel is noticed between them.
    bool Fill(const CDistanceRowFiller& fillRow, CProgressTicker& ticker) {
        std::vector<float> rowMax(Size(n_), FLT_MIN);
        const int chunk = std::max(kParallelFrom, n_ / 64);
        for (int begin = 1; begin < n_; begin += chunk) {
            if (!ticker.Step(begin)) {
                return false;
            }
            ParallelFor(begin, std::min(n_, begin + chunk), threads_, [&](int i) {
                float* row = Row(i);
                fillRow(i, row);
                rowMax[Size(i)] = *std::max_element(row, row + i);
            });
        }
        dmax_ = *std::max_element(rowMax.begin(), rowMax.end());
        return true;
    }

    // Copies entry j of row i (j < i) to entry i of row j, tile by tile; each task writes
    // the rows of one band of kTile rows.
    void MirrorLowerTriangle() {
        const int bands = (n_ + kTile - 1) / kTile;
        ParallelFor(0, bands, threads_, [&](int band) {
            const int jBegin = band * kTile;
            const int jEnd = std::min(n_, jBegin + kTile);
            for (int iBegin = jBegin; iBegin < n_; iBegin += kTile) {
                const int iEnd = std::min(n_, iBegin + kTile);
                for (int j = jBegin; j < jEnd; ++j) {
                    float* upper = Row(j) - 1;
                    for (int i = std::max(iBegin, j + 1); i < iEnd; ++i) {
                        upper[i] = Row(i)[j];
                    }
                }
            }
        });
    }

    // A bound that still matches its live entry.
    bool Holds(int row, int entry, float value) const {
        return skip_[Size(entry)] == 0 && Row(row)[entry] == value;
    }

    void RecomputeBlock(int row, int block) {
        const int begin = block * kBlock;
        const int count = std::min(kBlock, row - begin);
        blocks_.Set(row, block, FindLastMinimum(Row(row) + begin, &skip_[Size(begin)], count),
                    begin);
    }

    // The exact minimum of a group from its blocks' bounds, recomputing stale blocks.
    void RecomputeGroup(int row, int group) {
        const int first = group * kGroup;
        const int count = std::min(kGroup, BlockCount(row) - first);
        const std::size_t at = blocks_.start[Size(row)] + Size(first);
        for (;;) {
            const CLastMinimum least = FindLastMinimum(blocks_.value + at, count);
            const int entry = least.index < 0 ? -1 : blocks_.index[at + Size(least.index)];
            if (least.index < 0 || Holds(row, entry, least.value)) {
                groups_.Set(row, group, {least.value, entry}, 0);
                return;
            }
            RecomputeBlock(row, first + least.index);
        }
    }

    void RecomputeRow(int row) {
        for (int block = 0; block < BlockCount(row); ++block) {
            RecomputeBlock(row, block);
        }
        for (int group = 0; group < GroupCount(row); ++group) {
            RecomputeGroup(row, group);
        }
    }

    // Smallest distance over the live slots below r, the last such slot on a tie; the old
    // values stay when no live slot lies below r. Every bound is at most the live minimum of
    // its range and no live entry right of its index equals it, so a bound that still matches
    // its live entry is that range's exact minimum, and the smallest of all bounds (the last
    // on a tie) that is exact is the answer.
    void Rescan(int r) {
        const std::size_t at = groups_.start[Size(r)];
        for (;;) {
            const CLastMinimum least = FindLastMinimum(groups_.value + at, GroupCount(r));
            if (least.index < 0) {
                return;
            }
            const int entry = groups_.index[at + Size(least.index)];
            if (Holds(r, entry, least.value)) {
                nearest_[Size(r)] = entry;
                nearestDistance_[Size(r)] = least.value;
                return;
            }
            RecomputeGroup(r, least.index);
        }
    }

    void UpdateCandidate(int r) {
        candidate_[Size(r)] = IsActive(nearest_[Size(r)]) ? nearestDistance_[Size(r)] : kNone;
    }

    int PickSlot() const { return FindLastMinimum(&candidate_[1], n_ - 1).index + 1; }

    void Merge(int m) {
        const int k = PickSlot();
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

        active_[Size(k)] = m;
        active_[Size(low)] = -1;
        skip_[Size(low)] = kDeadSlot;
        candidate_[Size(low)] = kNone;
        liveSlots_.erase(std::lower_bound(liveSlots_.begin(), liveSlots_.end(), low));
        Link(k, low, static_cast<float>(Node(a).size), static_cast<float>(Node(b).size));
        Mirror(k);
        RecomputeRow(k);
        for (auto it = std::upper_bound(liveSlots_.begin(), liveSlots_.end(), low);
             it != liveSlots_.end(); ++it) {
            const int pointsAt = nearest_[Size(*it)];
            if (pointsAt == k || pointsAt == low) {
                Rescan(*it);
                UpdateCandidate(*it);
            }
        }
    }

    // Average linkage into row k from rows k and low (sizes sizeA, sizeB), over all slots t
    // but k and low: entries of emptied slots are computed too and stay masked.
    void Link(int k, int low, float sizeA, float sizeB) {
        const float sizeAB = sizeA + sizeB;
        float* rowK = Row(k);
        const float* rowLow = Row(low);
        const auto link = [&](int tBegin, int tEnd, float* toK, const float* toLow) {
            for (int t = tBegin; t < tEnd; ++t) {
                toK[t] = (sizeA * toK[t] + sizeB * toLow[t]) / sizeAB;
            }
        };
        link(0, low, rowK, rowLow);
        link(low + 1, k, rowK, rowLow - 1);
        link(k + 1, n_, rowK - 1, rowLow - 1);
    }

    // Copies the new distances of row k into the other live rows and their block bounds.
    void Mirror(int k) {
        const std::size_t count = liveSlots_.size();
        for (std::size_t p = 0; p < count; ++p) {
            if (p + kPrefetchAhead < count) {
                const int ahead = liveSlots_[p + kPrefetchAhead];
                if (ahead != k) {
                    __builtin_prefetch(&At(ahead, k), 1);
                }
            }
            const int t = liveSlots_[p];
            if (t == k) {
                continue;
            }
            const float value = At(k, t);
            At(t, k) = value;
            if (t > k) {
                blocks_.Lower(t, k / kBlock, k, value);
                groups_.Lower(t, k / (kBlock * kGroup), k, value);
            }
        }
    }

    int n_;
    std::size_t stride_;
    CPageBlock storeBlock_;
    CPageBlock boundsBlock_;
    float* store_;
    CBounds blocks_;
    CBounds groups_;
    unsigned threads_;
    float dmax_ = FLT_MIN;
    std::vector<ClusterNode> nodes_;
    std::vector<int> active_;
    std::vector<std::uint32_t> skip_;
    std::vector<int> nearest_;
    std::vector<float> nearestDistance_;
    std::vector<float> candidate_;
    std::vector<int> liveSlots_;
};

}  // namespace

std::optional<std::vector<int>> BlockMinimaAverageLinkageOrder(
    int n, const CDistanceRowFiller& fillRow, const COrderingProgress& progress,
    const CDistanceStoreSource& storeSource) {
    if (n <= 1) {
        return std::vector<int>(static_cast<std::size_t>(std::max(n, 0)), 0);
    }
    const auto obtain = [&](std::size_t bytes) {
        return storeSource ? storeSource(bytes) : CPageBlock(bytes);
    };
    try {
        CBounds blocks = CAverageLinkage::BlockLayout(n);
        CBounds groups = CAverageLinkage::GroupLayout(n);
        CPageBlock store = obtain(CAverageLinkage::StoreBytes(n));
        CPageBlock bounds = obtain(blocks.Bytes() + groups.Bytes());
        if (!store || !bounds) {
            return std::nullopt;
        }
        CAverageLinkage linkage(n, std::move(store), std::move(bounds), std::move(blocks),
                                std::move(groups));
        return linkage.Run(fillRow, progress);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
