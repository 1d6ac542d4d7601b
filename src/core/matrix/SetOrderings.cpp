/*
 * Turns each way of ordering sets into a vector of old positions, whose entry p is the set that
 * moves to place p, and hands it to ReseatSets in one step. The plain sorts, the move to the top
 * and the list of names build that vector here, while the two similarity orderings take it from a
 * computation that can be cancelled. The collection is changed only once the vector is complete,
 * so a cancelled ordering leaves the sets as they were.
 */
#include "core/matrix/SetOrderings.h"

#include <algorithm>
#include <numeric>

#include "core/matrix/SimilarityOrders.h"
#include "core/model/Workspace.h"

namespace {

unsigned char FoldAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Sorts positions rather than sets, so the collection stays unchanged while before reads from it.
// The sort is stable: sets that compare equal keep their current order.
template <typename Before>
void SortSets(CSetCollection& collection, Before before) {
    std::vector<int> order(static_cast<std::size_t>(collection.GetCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return before(*collection.GetSet(a), *collection.GetSet(b));
    });
    collection.ReseatSets(order);
}

}  // namespace

bool NameLessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
}

void SortSetsByName(CSetCollection& collection) {
    SortSets(collection,
             [](const CSet& a, const CSet& b) { return NameLessIgnoringCase(a.name, b.name); });
}

void SortSetsByCardinality(CSetCollection& collection) {
    SortSets(collection, [](const CSet& a, const CSet& b) {
        return a.GetElementCount() > b.GetElementCount();
    });
}

void MoveSetToTop(CSetCollection& collection, int s) {
    // By position, not by name: two sets may share a name.
    std::vector<int> order(static_cast<std::size_t>(collection.GetCount()));
    std::iota(order.begin(), order.end(), 0);
    // For s = 2 among four sets the rotation turns 0, 1, 2, 3 into 2, 0, 1, 3. An s out of range
    // leaves the current order.
    if (s >= 0 && s < collection.GetCount()) {
        std::rotate(order.begin(), order.begin() + s, order.begin() + s + 1);
    }
    collection.ReseatSets(order);
}

void ReorderSetsByNames(CSetCollection& collection, const std::vector<std::string>& names) {
    std::vector<bool> taken(static_cast<std::size_t>(collection.GetCount()), false);
    std::vector<int> order;
    for (const std::string& name : names) {
        for (int k = 0; k < collection.GetCount(); ++k) {
            // The taken marks let a repeated name reach the next set of that name: with sets A, B,
            // A the names A, A give positions 0 and 2.
            if (!taken[static_cast<std::size_t>(k)] && collection.GetSet(k)->name == name) {
                taken[static_cast<std::size_t>(k)] = true;
                order.push_back(k);
                break;
            }
        }
    }
    collection.ReseatSets(order);
}

bool OrderSetsBySpanningTree(CWorkspace& workspace, const COrderingProgress& progress) {
    if (workspace.clusterComparisonMode != ComparisonMode::kNone) {
        return false;
    }
    auto result = SpanningTreeOrderOfSets(workspace.collection, progress);
    if (!result) {
        return false;
    }
    workspace.collection.SetSetOrder(std::move(result->setOrder));
    workspace.collection.ReseatSets(result->order);
    return true;
}

bool OrderSetsByClustering(CWorkspace& workspace, const COrderingProgress& progress) {
    if (workspace.clusterComparisonMode != ComparisonMode::kNone) {
        return false;
    }
    const auto order = ClusteringOrderOfSets(workspace.collection, progress);
    if (!order) {
        return false;
    }
    workspace.collection.ReseatSets(*order);
    return true;
}
