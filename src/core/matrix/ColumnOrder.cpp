/*
 * One constant table describes the orderings, and the lookups, the parser and the message text all
 * read it, so a new row reaches each of them. The table is a function-local static that never
 * changes, which keeps the returned pointers and references valid for the rest of the run. Row
 * order matters: it sets the order of the message text, and the first row doubles as the fallback
 * for a kind without a row.
 */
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
        {ColumnOrder::ByAttributeMedian, "median", "By attribute median", false, "NAME"},
        {ColumnOrder::ByAttributeMean, "mean", "By attribute mean", false, "NAME"},
        {ColumnOrder::ByCategory, "category", "By category q", false, nullptr, true},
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

const CColumnOrderInfo* ParseColumnOrder(std::string_view word, std::string& argument) {
    const std::size_t colon = word.find(':');
    // Without a colon the position is npos, and substr then yields the whole word.
    const CColumnOrderInfo* order = FindColumnOrder(word.substr(0, colon));
    // The colon must be there exactly when the ordering takes an argument, so "median" and
    // "size:x" are both refused, with argument left untouched.
    if (order == nullptr || (order->argument != nullptr) != (colon != std::string_view::npos)) {
        return nullptr;
    }
    // Only the first colon splits: "median:a:b" gives "a:b".
    argument =
        colon == std::string_view::npos ? std::string() : std::string(word.substr(colon + 1));
    // "median:" ends here, with argument already cleared.
    if (order->argument != nullptr && argument.empty()) {
        return nullptr;
    }
    return order;
}

std::string_view ColumnOrderKeys() {
    // Built once, on the first call; the static string keeps the returned view valid.
    static const std::string keys = [] {
        std::vector<std::string> words;
        for (const CColumnOrderInfo& order : ColumnOrders()) {
            // Filtering comes before joining so that " or " lands before the last word actually
            // listed, although the table's last row is left out.
            if (!order.windowOnly) {
                words.push_back(std::string(order.key) + (order.argument != nullptr
                                                              ? std::string(":") + order.argument
                                                              : std::string()));
            }
        }
        std::string text;
        for (std::size_t i = 0; i < words.size(); ++i) {
            text += i == 0 ? "" : (i + 1 == words.size() ? " or " : ", ");
            text += words[i];
        }
        return text;
    }();
    return keys;
}
