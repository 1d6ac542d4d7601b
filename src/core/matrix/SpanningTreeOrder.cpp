/*
 * Grows a minimum-cost tree from item 0 and records the order in which the items join. The general
 * version keeps one key per item, its least distance to the tree, and asks a callback for
 * distances; the column version keeps the largest count of shared sets instead and shrinks its
 * lists as items join. Both pick the first best key, which settles ties by current order, and both
 * ask the ticker before each step, so a cancel yields no partial order. Callers put the item to
 * start from at position 0, which is what StartExchange is for.
 */
#include "core/matrix/SpanningTreeOrder.h"

#include <algorithm>
#include <numeric>

#include "core/matrix/ProgressTicker.h"

namespace {

// A key above every distance: marks an item that is already part of the tree.
constexpr double kInTree = 100.0;

}  // namespace

std::vector<int> StartExchange(const std::vector<int>& sizes) {
    std::vector<int> positions(sizes.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (!sizes.empty()) {
        // max_element returns the first of several largest sizes. Sizes 2, 5, 3 give the positions
        // 1, 0, 2; if the largest is already first, the swap changes nothing.
        const auto largest = std::max_element(sizes.begin(), sizes.end()) - sizes.begin();
        std::swap(positions[0], positions[static_cast<std::size_t>(largest)]);
    }
    return positions;
}

std::optional<std::vector<int>> SpanningTreeGrowth(int n, const CPairDistance& distance,
                                                   const COrderingProgress& progress) {
    std::vector<int> order;
    if (n <= 0) {
        return order;
    }
    order.reserve(static_cast<std::size_t>(n));
    order.push_back(0);
    // key[0] keeps kInTree throughout, since item 0 is in the tree from the start; the searches
    // below begin at 1.
    std::vector<double> key(static_cast<std::size_t>(n), kInTree);
    for (int k = 1; k < n; ++k) {
        key[static_cast<std::size_t>(k)] = distance(0, k);
    }
    CProgressTicker ticker(progress, n);
    for (int step = 1; step < n; ++step) {
        if (!ticker.Step(step)) {
            return std::nullopt;
        }
        const int m = static_cast<int>(std::min_element(key.begin() + 1, key.end()) - key.begin());
        order.push_back(m);
        key[static_cast<std::size_t>(m)] = kInTree;
        for (int k = 1; k < n; ++k) {
            double& keyK = key[static_cast<std::size_t>(k)];
            // Without this test a joined item could get a small key again and be picked twice. It
            // also means that distance is called once per pair, n * (n - 1) / 2 times in all.
            if (keyK < kInTree) {
                keyK = std::min(keyK, distance(m, k));
            }
        }
    }
    return order;
}

namespace {

// The items not yet in the tree stay in their current order, each with its largest number of
// sets shared with a tree item; one pass per step raises the keys by the item that joined
// last, drops that item and finds the next one (the first largest key). Expanded into both
// versions below, so that one of them counts with the processor's instruction.
[[gnu::always_inline]] inline std::optional<std::vector<int>> GrowColumnSpanningTree(
    const std::vector<MembershipBits>& masks, const COrderingProgress& progress) {
    const int n = static_cast<int>(masks.size());
    std::vector<int> order;
    if (n == 0) {
        return order;
    }
    order.reserve(masks.size());
    order.push_back(0);
    std::vector<int> items;
    std::vector<MembershipBits> itemMasks;
    std::vector<int> shared;
    // The three lists run in parallel: slot q holds an item, its mask and its best count so far,
    // and they must be moved and shortened together.
    for (int k = 1; k < n; ++k) {
        items.push_back(k);
        itemMasks.push_back(masks[static_cast<std::size_t>(k)]);
        shared.push_back(masks[0].CountCommon(masks[static_cast<std::size_t>(k)]));
    }
    // With a single column the lists are empty and next is 0, but the loop below does not run, so
    // it is never used.
    std::size_t next =
        static_cast<std::size_t>(std::max_element(shared.begin(), shared.end()) - shared.begin());
    CProgressTicker ticker(progress, n);
    for (int step = 1; step < n; ++step) {
        if (!ticker.Step(step)) {
            return std::nullopt;
        }
        const int joined = items[next];
        // A copy, not a reference: closing the gap below overwrites slot next with the item after
        // it.
        const MembershipBits joinedMask = itemMasks[next];
        order.push_back(joined);
        std::size_t kept = 0;
        std::size_t best = 0;
        for (std::size_t q = 0; q < items.size(); ++q) {
            if (q == next) {
                continue;
            }
            // With 5 sets, sharing 3 of them means a distance of 0.4 and sharing 2 means 0.6, so
            // the larger count is the nearer tree item.
            const int key = std::max(shared[q], joinedMask.CountCommon(itemMasks[q]));
            // kept never runs ahead of q, so moving entries down in place overwrites none that are
            // still to be read. If items 1, 2, 3 have counts 1, 3, 3, item 2 joins and items 1 and
            // 3 move to slots 0 and 1.
            items[kept] = items[q];
            itemMasks[kept] = itemMasks[q];
            shared[kept] = key;
            if (key > shared[best]) {
                best = kept;
            }
            ++kept;
        }
        items.resize(kept);
        itemMasks.resize(kept);
        shared.resize(kept);
        next = best;
    }
    return order;
}

std::optional<std::vector<int>> GrowColumnSpanningTreeBaseline(
    const std::vector<MembershipBits>& masks, const COrderingProgress& progress) {
    return GrowColumnSpanningTree(masks, progress);
}

TAVRIN_TARGET_POPCNT std::optional<std::vector<int>> GrowColumnSpanningTreeWithPopCnt(
    const std::vector<MembershipBits>& masks, const COrderingProgress& progress) {
    return GrowColumnSpanningTree(masks, progress);
}

}  // namespace

std::optional<std::vector<int>> ColumnSpanningTreeGrowth(const std::vector<MembershipBits>& masks,
                                                         const COrderingProgress& progress) {
    return HasPopCountInstruction() ? GrowColumnSpanningTreeWithPopCnt(masks, progress)
                                    : GrowColumnSpanningTreeBaseline(masks, progress);
}
