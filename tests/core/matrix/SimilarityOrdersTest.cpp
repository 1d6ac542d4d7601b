#include "core/matrix/SimilarityOrders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "core/matrix/ClusteringOrder.h"
#include "core/matrix/ItemDistances.h"
#include "support/TempDir.h"

namespace {

using Names = std::vector<std::string>;

// Names "p0" ... of a prefix, count of them.
Names Run(const std::string& prefix, int count) {
    Names names;
    for (int i = 0; i < count; ++i) {
        names.push_back(prefix + std::to_string(i));
    }
    return names;
}

Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A collection of the given sets; an empty list becomes an empty set read from an empty file.
class Collection {
public:
    explicit Collection(const std::vector<Names>& sets) : collection(7u) {
        for (std::size_t s = 0; s < sets.size(); ++s) {
            const std::string name = "set" + std::to_string(s);
            if (sets[s].empty()) {
                collection.AddSetFromFile(folder_.Write(name + ".txt", ""));
            } else {
                collection.AddSetFromList(name, sets[s]);
            }
        }
    }

    CTempDir folder_;
    CSetCollection collection;
};

MembershipBits Mask(std::initializer_list<int> sets) {
    MembershipBits mask;
    for (int s : sets) {
        mask.Set(static_cast<std::size_t>(s));
    }
    return mask;
}

// Pairwise distances given as a lower triangle: rows[i][j] for j < i.
std::optional<std::vector<int>> OrderOfTriangle(const std::vector<std::vector<float>>& rows) {
    return AverageLinkageOrder(
        static_cast<int>(rows.size()),
        [&](int i, float* row) {
            for (int j = 0; j < i; ++j) {
                row[j] = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            }
        },
        {});
}

// Sets 0 and 1 at distance 0.2, 0 and 2 at 0.5, 1 and 2 at 0.7.
const std::vector<Names> kThreeSets = {
    Join({Run("ab", 5), Run("ac", 2), Run("abc", 3)}),
    Join({Run("ab", 5), Run("abc", 3)}),
    Join({Run("ac", 2), Run("abc", 3)}),
};

}  // namespace

TEST(ItemDistances, SetDistancesUseTheFirstSetsElements) {
    // Set 0 holds "a" twice: two of its elements lie in set 1, one of set 1's lies in set 0.
    Collection sets({{"a", "a", "b"}, {"a"}, {}, {}});
    const CSetOverlaps overlaps(sets.collection);
    EXPECT_EQ(overlaps.Overlap(0, 1), 2);
    EXPECT_EQ(overlaps.Overlap(1, 0), 1);
    EXPECT_DOUBLE_EQ(overlaps.SpanningDistance(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(overlaps.SpanningDistance(1, 0), 2.0 / 3.0);
    EXPECT_FLOAT_EQ(overlaps.ClusteringDistance(1, 0), 1.0f - 1.0f / 3.0f);
    // Two empty sets.
    EXPECT_EQ(overlaps.SpanningDistance(2, 3), 0.0);
    EXPECT_EQ(overlaps.ClusteringDistance(2, 3), FLT_MAX);
    // An empty set and a non-empty one.
    EXPECT_EQ(overlaps.SpanningDistance(2, 1), 1.0);
    EXPECT_EQ(overlaps.ClusteringDistance(1, 2), 1.0f);
}

TEST(ItemDistances, ColumnDistanceCountsSharedSetsAmongAll) {
    EXPECT_DOUBLE_EQ(ColumnSpanningDistance(Mask({0, 1, 2}), Mask({1, 2, 5}), 8), 0.75);
    EXPECT_FLOAT_EQ(ColumnClusteringDistance(Mask({0, 1, 2}), Mask({1, 2, 5}), 8), 0.75f);
    // A column of no set is at distance 1 from every column, itself included.
    EXPECT_EQ(ColumnSpanningDistance(Mask({}), Mask({0, 1, 2, 3}), 4), 1.0);
    EXPECT_EQ(ColumnClusteringDistance(Mask({}), Mask({}), 4), 1.0f);
    EXPECT_EQ(ColumnSpanningDistance(Mask({3, 127}), Mask({3, 127}), 128), 1.0 - 2.0 / 128.0);
}

TEST(SpanningTreeOrder, LargestSetStartsAndTiesJoinInCurrentOrder) {
    // Sizes 1, 4, 2, 2: set 1 starts (exchanged with set 0); set 3 is nearest to it, then
    // sets 0 and 2 are both at distance 1 and join in their order after the exchange.
    Collection sets({{"x"}, {"p", "q", "r", "s"}, {"x", "y"}, {"p", "q"}});
    const auto result = SpanningTreeOrderOfSets(sets.collection);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->order, (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(result->setOrder, (std::vector<int>{0, 3, 1, 2}));
}

TEST(SpanningTreeOrder, ColumnsStartAtTheLargestAndGrowByNearest) {
    struct Case {
        const char* what;
        std::vector<MembershipBits> masks;
        int setCount;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"no columns", {}, 3, {}},
        {"one column", {Mask({1})}, 3, {0}},
        {"all at distance 1, join in order", {Mask({0}), Mask({1}), Mask({2})}, 3, {0, 1, 2}},
        {"exchange, then ties in exchanged order",
         {Mask({0}), Mask({1}), Mask({1, 2}), Mask({3})},
         4,
         {2, 1, 0, 3}},
        {"a column of no set joins last",
         {Mask({}), Mask({0, 1}), Mask({1}), Mask({0})},
         2,
         {1, 2, 3, 0}},
        {"first of two largest starts",
         {Mask({0}), Mask({0, 1}), Mask({2, 3}), Mask({3})},
         4,
         {1, 0, 2, 3}},
        {"nearest to any tree item, not just the last",
         {Mask({0, 1, 2, 3}), Mask({0, 1, 2}), Mask({0, 4}), Mask({0, 1, 5})},
         6,
         {0, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        const auto order = SpanningTreeOrderOfColumns(c.masks, c.setCount);
        ASSERT_TRUE(order) << c.what;
        EXPECT_EQ(*order, c.order) << c.what;
    }
}

TEST(SpanningTreeOrder, EmptySetsAreAtDistanceZero) {
    // Set 0 is the largest; the two empty sets are at distance 1 from it and 0 from each
    // other, so the second empty set joins right after the first.
    Collection sets({{"a", "b"}, {}, {"a", "c"}, {}});
    const auto result = SpanningTreeOrderOfSets(sets.collection);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->order, (std::vector<int>{0, 2, 1, 3}));
}

TEST(ClusteringOrder, WorkedExamples) {
    struct Case {
        const char* what;
        std::vector<std::vector<float>> triangle;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"no items", {}, {}},
        {"one item", {{}}, {0}},
        {"two singletons: lower slot left", {{}, {0.3f}}, {0, 1}},
        {"0.2 / 0.5 / 0.7", {{}, {0.2f}, {0.5f, 0.7f}}, {0, 1, 2}},
        {"all equal, three items", {{}, {0.5f}, {0.5f, 0.5f}}, {1, 2, 0}},
        {"all equal: last slot and its nearest lower one merge first",
         {{}, {0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
         {2, 3, 1, 0}},
        {"two pairs: the tighter one goes left",
         {{}, {0.2f}, {0.9f, 0.8f}, {0.9f, 0.8f, 0.1f}},
         {2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto order = OrderOfTriangle(c.triangle);
        ASSERT_TRUE(order) << c.what;
        EXPECT_EQ(*order, c.order) << c.what;
    }
}

TEST(ClusteringOrder, SetsAndColumns) {
    Collection three(kThreeSets);
    EXPECT_EQ(ClusteringOrderOfSets(three.collection), (std::vector<int>{0, 1, 2}));
    // Columns of one set each are all at distance 1.
    EXPECT_EQ(ClusteringOrderOfColumns({Mask({0}), Mask({1}), Mask({2}), Mask({3})}, 4),
              (std::vector<int>{2, 3, 1, 0}));
    // Two empty sets are at the largest float from each other and merge last.
    Collection empties({{}, {"a", "b"}, {}, {"a"}});
    EXPECT_EQ(ClusteringOrderOfSets(empties.collection), (std::vector<int>{1, 3, 2, 0}));
}

TEST(SimilarityOrders, CancelLeavesNothingAndReportsStayFew) {
    std::vector<MembershipBits> masks;
    for (int i = 0; i < 3000; ++i) {
        masks.push_back(Mask({i % 7, (i / 7) % 11 + 7, (i * 13) % 29 + 20}));
    }
    int calls = 0;
    const COrderingProgress count = [&](double fraction) {
        EXPECT_GE(fraction, 0.0);
        EXPECT_LE(fraction, 1.0);
        ++calls;
        return true;
    };
    EXPECT_TRUE(ClusteringOrderOfColumns(masks, 49, count));
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 300);
    calls = 0;
    EXPECT_TRUE(SpanningTreeOrderOfColumns(masks, 49, count));
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 300);

    const COrderingProgress cancel = [](double) { return false; };
    EXPECT_FALSE(ClusteringOrderOfColumns(masks, 49, cancel));
    EXPECT_FALSE(SpanningTreeOrderOfColumns(masks, 49, cancel));
    Collection three(kThreeSets);
    EXPECT_FALSE(ClusteringOrderOfSets(three.collection, cancel));
    EXPECT_FALSE(SpanningTreeOrderOfSets(three.collection, cancel));
}
