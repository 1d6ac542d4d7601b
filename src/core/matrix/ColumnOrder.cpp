#include "core/matrix/ColumnOrder.h"

#include <string>

const std::vector<CColumnOrderInfo>& ColumnOrders() {
    static const std::vector<CColumnOrderInfo> orders = {
        {ColumnOrder::Clustering, "hac", "Hierarchical clustering", true},
        {ColumnOrder::SpanningTree, "mst", "Minimum-cost spanning tree", true},
        {ColumnOrder::ByName, "name", "Alphabetically", false},
        {ColumnOrder::ByMembership, "membership", "By # of set memberships", false},
        {ColumnOrder::ByAggregation, "aggregation", "By degree of aggregation", false},
        {ColumnOrder::BySize, "size", "By size", false},
        {ColumnOrder::ByDegreeThenSize, "degree", "By degree, then size", false},
        {ColumnOrder::BySets, "by-sets", "By sets", false},
        {ColumnOrder::ByDeviation, "deviation", "By deviation", false},
    };
    return orders;
}

const CColumnOrderInfo* FindColumnOrder(std::string_view key) {
    for (const CColumnOrderInfo& info : ColumnOrders()) {
        if (key == info.key) {
            return &info;
        }
    }
    return nullptr;
}

const CColumnOrderInfo& ColumnOrderInfo(ColumnOrder kind) {
    for (const CColumnOrderInfo& info : ColumnOrders()) {
        if (info.kind == kind) {
            return info;
        }
    }
    return ColumnOrders().front();
}

std::string_view ColumnOrderKeys() {
    static const std::string keys = [] {
        std::string text;
        const std::vector<CColumnOrderInfo>& orders = ColumnOrders();
        for (std::size_t i = 0; i < orders.size(); ++i) {
            text += i == 0 ? "" : (i + 1 == orders.size() ? " or " : ", ");
            text += orders[i].key;
        }
        return text;
    }();
    return keys;
}
