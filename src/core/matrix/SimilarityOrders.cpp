/*
 * Prepares sets and columns for the two ordering algorithms and translates their results back into
 * old positions. For the spanning tree the largest item is first exchanged with item 0, because
 * the tree grows from there; the algorithm then sees only exchanged positions, and its growth has
 * to be mapped back through the same exchange. The clustering needs no exchange and works on
 * current positions, with distances supplied a row or a gathered list at a time. An empty result
 * from either algorithm is passed on as an empty result.
 */
#include "core/matrix/SimilarityOrders.h"

#include "core/matrix/ClusteringOrder.h"
#include "core/matrix/ItemDistances.h"
#include "core/matrix/SpanningTreeOrder.h"

namespace {

std::vector<int> SetSizes(const CSetOverlaps& overlaps) {
    std::vector<int> sizes(static_cast<std::size_t>(overlaps.Count()));
    for (int i = 0; i < overlaps.Count(); ++i) {
        sizes[static_cast<std::size_t>(i)] = overlaps.Size(i);
    }
    return sizes;
}

std::vector<int> ColumnSizes(const std::vector<MembershipBits>& columnMasks) {
    std::vector<int> sizes;
    sizes.reserve(columnMasks.size());
    for (const MembershipBits& mask : columnMasks) {
        sizes.push_back(mask.Count());
    }
    return sizes;
}

// Entry p of the result: the old position of the item that joined the tree p-th.
std::vector<int> ToOldPositions(const std::vector<int>& growth, const std::vector<int>& exchanged) {
    std::vector<int> order;
    order.reserve(growth.size());
    // Two steps of lookup: with exchanged 1, 0, 2 a growth of 0, 2, 1 becomes the old positions 1,
    // 2, 0.
    for (int position : growth) {
        order.push_back(exchanged[static_cast<std::size_t>(position)]);
    }
    return order;
}

}  // namespace

std::optional<CSetSpanningTreeOrder> SpanningTreeOrderOfSets(const CSetCollection& collection,
                                                             const COrderingProgress& progress) {
    const CSetOverlaps overlaps(collection);
    const std::vector<int> exchanged = StartExchange(SetSizes(overlaps));
    const auto growth = SpanningTreeGrowth(
        overlaps.Count(),
        [&](int i, int j) {
            // The tree asks in exchanged positions while overlaps is indexed by collection order,
            // so both indices are translated first.
            return overlaps.SpanningDistance(exchanged[static_cast<std::size_t>(i)],
                                             exchanged[static_cast<std::size_t>(j)]);
        },
        progress);
    if (!growth) {
        return std::nullopt;
    }
    // The first member holds old positions, ready for reseating; the second keeps the growth in
    // exchanged positions, before the translation.
    return CSetSpanningTreeOrder{ToOldPositions(*growth, exchanged), *growth};
}

std::optional<std::vector<int>> ClusteringOrderOfSets(const CSetCollection& collection,
                                                      const COrderingProgress& progress) {
    const CSetOverlaps overlaps(collection);
    return AverageLinkageOrder(
        overlaps.Count(),
        [&](int i, float* row) {
            // Row i holds only the distances to the items before it, so each pair is computed once
            // and row 0 stays empty.
            for (int j = 0; j < i; ++j) {
                row[j] = overlaps.ClusteringDistance(i, j);
            }
        },
        progress);
}

std::optional<std::vector<int>> SpanningTreeOrderOfColumns(
    const std::vector<MembershipBits>& columnMasks, int setCount,
    const COrderingProgress& progress) {
    const std::vector<int> exchanged = StartExchange(ColumnSizes(columnMasks));
    std::vector<MembershipBits> masks;
    masks.reserve(columnMasks.size());
    // The masks are copied into exchanged order, so that index 0 is the largest column and the
    // growth can index them directly.
    for (int old : exchanged) {
        masks.push_back(columnMasks[static_cast<std::size_t>(old)]);
    }
    // The column growth ranks by shared sets, which stands for a distance only when there are sets
    // to divide by. Without sets all pairs get the distance 1.0, and since ties go to the first
    // item, the growth is simply 0, 1, 2 and so on.
    const auto growth =
        setCount > 0 ? ColumnSpanningTreeGrowth(masks, progress)
                     : SpanningTreeGrowth(
                           static_cast<int>(masks.size()), [](int, int) { return 1.0; }, progress);
    if (!growth) {
        return std::nullopt;
    }
    return ToOldPositions(*growth, exchanged);
}

namespace {

// The column distances of the clustering from the sets two columns share. The row filler and
// the gather give each pair the same value by one formula; each comes in two versions, one of
// them counting with the processor's instruction.
struct CColumnDistances {
    const std::vector<MembershipBits>& masks;
    // The distance for each possible number of shared sets, from 0 to kMaxSets inclusive, hence
    // the extra entry. Looking it up spares a calculation per pair.
    std::array<float, kMaxSets + 1> ofCommon;

    // Forced inline, as are the two loops below, so that the counting is compiled into each caller
    // and uses the instructions that caller is allowed.
    [[gnu::always_inline]] float Between(const MembershipBits& mask, int other) const {
        return ofCommon[static_cast<std::size_t>(
            mask.CountCommon(masks[static_cast<std::size_t>(other)]))];
    }
    [[gnu::always_inline]] void FillRow(int i, float* row) const {
        const MembershipBits& mask = masks[static_cast<std::size_t>(i)];
        for (int j = 0; j < i; ++j) {
            row[j] = Between(mask, j);
        }
    }
    [[gnu::always_inline]] void Gather(int j, const int* items, int count, float* out) const {
        const MembershipBits& mask = masks[static_cast<std::size_t>(j)];
        for (int c = 0; c < count; ++c) {
            out[c] = Between(mask, items[c]);
        }
    }
};

TAVRIN_TARGET_POPCNT void FillRowWithPopCnt(const CColumnDistances& distances, int i, float* row) {
    distances.FillRow(i, row);
}

TAVRIN_TARGET_POPCNT void GatherWithPopCnt(const CColumnDistances& distances, int j,
                                           const int* items, int count, float* out) {
    distances.Gather(j, items, count, out);
}

}  // namespace

std::optional<std::vector<int>> ClusteringOrderOfColumns(
    const std::vector<MembershipBits>& columnMasks, int setCount,
    const COrderingProgress& progress) {
    const CColumnDistances distances{columnMasks, ColumnClusteringDistances(setCount)};
    const int n = static_cast<int>(columnMasks.size());
    // The versions built for the counting instruction may run only on a processor that has it, so
    // the choice is made here at run time, once per ordering and not per pair.
    if (HasPopCountInstruction()) {
        return AverageLinkageOrder(
            n, [&](int i, float* row) { FillRowWithPopCnt(distances, i, row); }, progress, {},
            [&](int j, const int* items, int count, float* out) {
                GatherWithPopCnt(distances, j, items, count, out);
            });
    }
    return AverageLinkageOrder(
        n, [&](int i, float* row) { distances.FillRow(i, row); }, progress, {},
        [&](int j, const int* items, int count, float* out) {
            distances.Gather(j, items, count, out);
        });
}
