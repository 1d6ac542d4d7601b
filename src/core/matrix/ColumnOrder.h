#pragma once

#include <string_view>
#include <vector>

// The ordering kind that every rebuild of the columns re-applies. Value 2 is not used; the
// numbers are those sessions and settings have always stored for the first five.
enum class ColumnOrder {
    Clustering = 0,
    SpanningTree = 1,
    ByName = 3,
    ByMembership = 4,
    ByAggregation = 5,
    // Largest count first (the count of the counting mode).
    BySize = 6,
    // Fewest visible sets first, then largest count first.
    ByDegreeThenSize = 7,
    // The column's visible sets read in row order as a word, words in lexicographic order.
    BySets = 8,
    // Most over-represented against independence first.
    ByDeviation = 9,
    // Largest median (mean) of the workspace's order attribute first; columns without values
    // last.
    ByAttributeMedian = 10,
    ByAttributeMean = 11,
    // Smallest p for the enrichment category chosen in the window first.
    ByCategory = 12,
};

// One column ordering as the programs offer it: the word of --order-columns and of
// sessions, and the name a menu or combo shows.
struct CColumnOrderInfo {
    ColumnOrder kind;
    const char* key;
    const char* label;
    // The clustering and the spanning tree: slow, and their order follows from distances,
    // not from a key of each column.
    bool similarity;
    // What the word takes after a colon ("median:NAME"), null for nothing.
    const char* argument = nullptr;
    // Follows a choice only the window makes (a category among enrichment results), so the
    // command line does not offer it.
    bool windowOnly = false;
};

// Every column ordering, in the order a list of them shows.
const std::vector<CColumnOrderInfo>& ColumnOrders();
// The ordering of that --order-columns word, or null.
const CColumnOrderInfo* FindColumnOrder(std::string_view key);
// The entry of a kind (every kind has one).
const CColumnOrderInfo& ColumnOrderInfo(ColumnOrder kind);
// The ordering a word names with its argument: "median:lfc" gives the ordering by median
// and "lfc"; null for no ordering (or one that takes an argument without it).
const CColumnOrderInfo* ParseColumnOrder(std::string_view word, std::string& argument);
// The --order-columns words, "name, membership, ..., median:NAME or mean:NAME", for
// messages.
std::string_view ColumnOrderKeys();
