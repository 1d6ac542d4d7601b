#include "matrix/ClusteringOrder.h"

#include <algorithm>
#include <cfloat>
#include <limits>
#include <new>
#include <utility>

#include "matrix/LastMinimum.h"
#include "matrix/ProgressTicker.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Width of the blocks whose minima each row keeps.
constexpr int kBlock = 64;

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

// The smallest distance of one block of a row and the last index that holds it.
struct BlockMinimum {
    float value;
    int index;
};

// Average linkage over slots: slot k holds one cluster; each cluster caches its nearest
// lower slot. A merge keeps the higher slot of the closest pair, empties the lower one and
// rescans the rows that pointed at either. This is the straightforward method made fast
// without changing a single comparison:
// - row i of the triangle holds the distances to the slots below i; the distances to an
//   emptied slot are +inf, so a rescan needs no test of which slots are live;
// - each row keeps the minimum of every block of kBlock entries with the last index that
//   holds it, so a rescan reads the block minima only;
// - the closest pair is searched over a key per slot that is +inf unless the slot and its
//   nearest are live.
// Distances can be +inf for real (two empty sets average to it); wherever a minimum comes
// out as +inf, the slot-by-slot search decides instead.
class CAverageLinkage {
public:
    static std::size_t StoreBytes(int n) { return Size(n) * Size(n - 1) / 2 * sizeof(float); }
    static std::vector<std::size_t> BlockStarts(int n) {
        std::vector<std::size_t> starts(Size(n) + 1, 0);
        for (int i = 0; i < n; ++i) {
            starts[Size(i) + 1] = starts[Size(i)] + Size(BlockCount(i));
        }
        return starts;
    }

    // The store and the block minima must both be non-empty.
    CAverageLinkage(int n, CPageBlock store, CPageBlock blocks, std::vector<std::size_t> starts)
        : n_(n),
          storeBlock_(std::move(store)),
          blocksBlock_(std::move(blocks)),
          store_(static_cast<float*>(storeBlock_.Data())),
          blocks_(static_cast<BlockMinimum*>(blocksBlock_.Data())),
          blockStart_(std::move(starts)) {
        nodes_.assign(Size(2 * n - 1), ClusterNode{});
        active_.resize(Size(n));
        nearest_.assign(Size(n), 0);
        nearestDistance_.assign(Size(n), FLT_MAX);
        candidate_.assign(Size(n), kInfinity);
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
        for (int i = 1; i < n_; ++i) {
            if (!ticker.Step(i)) {
                return std::nullopt;
            }
            float* row = Row(i);
            fillRow(i, row);
            dmax_ = std::max(dmax_, *std::max_element(row, row + i));
            RecomputeBlocks(i, 0, BlockCount(i));
            Rescan(i);
            candidate_[Size(i)] = nearestDistance_[Size(i)];
        }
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

    float* Row(int i) const { return store_ + Size(i) * Size(i - 1) / 2; }
    bool IsActive(int slot) const { return active_[Size(slot)] != -1; }
    ClusterNode& Node(int node) { return nodes_[Size(node)]; }

    void RecomputeBlock(int row, int block) {
        const int begin = block * kBlock;
        const int count = std::min(kBlock, row - begin);
        const CLastMinimum least = FindLastMinimum(Row(row) + begin, count);
        blocks_[blockStart_[Size(row)] + Size(block)] = {least.value, begin + least.index};
    }

    void RecomputeBlocks(int row, int firstBlock, int endBlock) {
        for (int block = firstBlock; block < endBlock; ++block) {
            RecomputeBlock(row, block);
        }
    }

    // Row r lost slot low (now +inf) and, for r above k, had entry k changed to value.
    void UpdateBlocks(int r, int low, int k, float value) {
        BlockMinimum* rowBlocks = blocks_ + blockStart_[Size(r)];
        const int lowBlock = low / kBlock;
        const int kBlockOf = k / kBlock;
        if (rowBlocks[lowBlock].index == low) {
            RecomputeBlock(r, lowBlock);
            if (lowBlock == kBlockOf) {
                return;
            }
        }
        if (k >= r) {
            return;
        }
        BlockMinimum& least = rowBlocks[kBlockOf];
        if (least.index == k) {
            RecomputeBlock(r, kBlockOf);
        } else if (value < least.value || (value == least.value && k > least.index)) {
            least = {value, k};
        }
    }

    // Smallest distance over the live slots below r, the last such slot on a tie; the old
    // values stay when no live slot lies below r.
    void Rescan(int r) {
        const int blockCount = BlockCount(r);
        const BlockMinimum* rowBlocks = blocks_ + blockStart_[Size(r)];
        blockValues_.resize(Size(blockCount));
        for (int b = 0; b < blockCount; ++b) {
            blockValues_[Size(b)] = rowBlocks[b].value;
        }
        const CLastMinimum least = FindLastMinimum(blockValues_.data(), blockCount);
        if (least.index >= 0 && least.value < kInfinity) {
            nearest_[Size(r)] = rowBlocks[least.index].index;
            nearestDistance_[Size(r)] = least.value;
            return;
        }
        int best = -1;
        for (int l = 0; l < r; ++l) {
            if (IsActive(l) && (best == -1 || Row(r)[l] <= Row(r)[best])) {
                best = l;
            }
        }
        if (best != -1) {
            nearest_[Size(r)] = best;
            nearestDistance_[Size(r)] = Row(r)[best];
        }
    }

    void UpdateCandidate(int r) {
        candidate_[Size(r)] = IsActive(nearest_[Size(r)]) ? nearestDistance_[Size(r)] : kInfinity;
    }

    int PickSlot() const {
        const CLastMinimum least = FindLastMinimum(&candidate_[1], n_ - 1);
        if (least.value < kInfinity) {
            return least.index + 1;
        }
        int best = -1;
        for (int k = 1; k < n_; ++k) {
            if (IsActive(k) && IsActive(nearest_[Size(k)]) &&
                (best == -1 || nearestDistance_[Size(k)] <= nearestDistance_[Size(best)])) {
                best = k;
            }
        }
        return best;
    }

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

        Link(k, low, static_cast<float>(Node(a).size), static_cast<float>(Node(b).size));
        active_[Size(k)] = m;
        active_[Size(low)] = -1;
        candidate_[Size(low)] = kInfinity;
        liveSlots_.erase(std::lower_bound(liveSlots_.begin(), liveSlots_.end(), low));
        for (auto it = std::upper_bound(liveSlots_.begin(), liveSlots_.end(), low);
             it != liveSlots_.end(); ++it) {
            const int pointsAt = nearest_[Size(*it)];
            if (pointsAt == k || pointsAt == low) {
                Rescan(*it);
                UpdateCandidate(*it);
            }
        }
    }

    // Average linkage into slot k from slots k and low (sizes sizeA, sizeB); empties low.
    void Link(int k, int low, float sizeA, float sizeB) {
        const float sizeAB = sizeA + sizeB;
        float* rowK = Row(k);
        const float* rowLow = Row(low);
        for (int t = 0; t < low; ++t) {
            rowK[t] = (sizeA * rowK[t] + sizeB * rowLow[t]) / sizeAB;
        }
        auto it = std::upper_bound(liveSlots_.begin(), liveSlots_.end(), low);
        for (; it != liveSlots_.end() && *it < k; ++it) {
            float& toLow = Row(*it)[low];
            rowK[*it] = (sizeA * rowK[*it] + sizeB * toLow) / sizeAB;
            toLow = kInfinity;
            UpdateBlocks(*it, low, k, 0.0f);
        }
        rowK[low] = kInfinity;
        RecomputeBlocks(k, 0, BlockCount(k));
        for (++it; it != liveSlots_.end(); ++it) {
            float* rowT = Row(*it);
            const float linked = (sizeA * rowT[k] + sizeB * rowT[low]) / sizeAB;
            rowT[k] = linked;
            rowT[low] = kInfinity;
            UpdateBlocks(*it, low, k, linked);
        }
    }

    int n_;
    CPageBlock storeBlock_;
    CPageBlock blocksBlock_;
    float* store_;
    BlockMinimum* blocks_;
    std::vector<std::size_t> blockStart_;
    std::vector<float> blockValues_;
    float dmax_ = FLT_MIN;
    std::vector<ClusterNode> nodes_;
    std::vector<int> active_;
    std::vector<int> nearest_;
    std::vector<float> nearestDistance_;
    std::vector<float> candidate_;
    std::vector<int> liveSlots_;
};

}  // namespace

std::optional<std::vector<int>> AverageLinkageOrder(int n, const CDistanceRowFiller& fillRow,
                                                    const COrderingProgress& progress,
                                                    const CDistanceStoreSource& storeSource) {
    if (n <= 1) {
        return std::vector<int>(static_cast<std::size_t>(std::max(n, 0)), 0);
    }
    const auto obtain = [&](std::size_t bytes) {
        return storeSource ? storeSource(bytes) : CPageBlock(bytes);
    };
    try {
        std::vector<std::size_t> starts = CAverageLinkage::BlockStarts(n);
        CPageBlock store = obtain(CAverageLinkage::StoreBytes(n));
        CPageBlock blocks = obtain(starts.back() * sizeof(BlockMinimum));
        if (!store || !blocks) {
            return std::nullopt;
        }
        CAverageLinkage linkage(n, std::move(store), std::move(blocks), std::move(starts));
        return linkage.Run(fillRow, progress);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
