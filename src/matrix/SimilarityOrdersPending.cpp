#include "matrix/SimilarityOrders.h"

// Placeholder until the similarity orderings land: every ordering reports that it cannot
// run, so callers leave the order unchanged.

std::optional<CSetSpanningTreeOrder> SpanningTreeOrderOfSets(const CSetCollection&,
                                                             const COrderingProgress&) {
    return std::nullopt;
}
std::optional<std::vector<int>> ClusteringOrderOfSets(const CSetCollection&,
                                                      const COrderingProgress&) {
    return std::nullopt;
}
std::optional<std::vector<int>> SpanningTreeOrderOfColumns(const std::vector<MembershipBits>&,
                                                           int, const COrderingProgress&) {
    return std::nullopt;
}
std::optional<std::vector<int>> ClusteringOrderOfColumns(const std::vector<MembershipBits>&, int,
                                                         const COrderingProgress&) {
    return std::nullopt;
}
