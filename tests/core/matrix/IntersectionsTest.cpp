// The counts, deviations, narrowing and key orderings of the matrix's columns, against a
// straightforward count over the elements of random collections written in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/matrix/ColumnKeyOrders.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/matrix/MatrixFixture.h"
#include "core/matrix/PermMatrix.h"

namespace {

// A small collection with many equal counts: names n00..n(u-1), each set holds a name with
// a probability of its own.
std::vector<CNamedList> RandomCollection(std::mt19937& random, int sets, int universe) {
    std::vector<CNamedList> lists;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int s = 0; s < sets; ++s) {
        // Shares lie between 0.15 and 0.65, so sets differ in size but still overlap.
        const double share = 0.15 + 0.5 * chance(random);
        CNamedList list{std::string("S").append(std::to_string(s)), {}};
        for (int e = 0; e < universe; ++e) {
            if (chance(random) < share) {
                // Names start at n100. They are compared as strings throughout, so n1000 sorts
                // before n101 in the larger collections.
                list.elements.push_back(std::string("n").append(std::to_string(100 + e)));
            }
        }
        // Keeps every list non-empty, whatever the seed.
        if (list.elements.empty()) {
            list.elements.push_back("n100");
        }
        lists.push_back(list);
    }
    return lists;
}

// One column as the reference sees it: its visible sets, first name and both counts.
struct ReferenceColumn {
    std::vector<int> sets;  // visible set indices, ascending (row order)
    std::string label;
    int exclusive = 0;
    int inclusive = 0;
    double expectedExclusive = 0;
    double expectedInclusive = 0;

    int Count(CountMode mode) const { return mode == CountMode::Inclusive ? inclusive : exclusive; }
    // Signed: positive when a column holds more than expected, negative when it holds fewer.
    double Deviation(CountMode mode) const {
        return Count(mode) - (mode == CountMode::Inclusive ? expectedInclusive : expectedExclusive);
    }
};

// Every pattern of visible sets that some element has, counted element by element.
std::vector<ReferenceColumn> ReferenceColumns(const std::vector<CNamedList>& lists,
                                              const std::vector<bool>& visible,
                                              long long background = 0) {
    std::map<std::string, std::vector<int>> setsOfName;
    for (std::size_t s = 0; s < lists.size(); ++s) {
        // The temporary std::set drops repeats, so a set index is entered at most once per name.
        // Sets are visited in rising order, which leaves each index list sorted.
        for (const std::string& name :
             std::set<std::string>(lists[s].elements.begin(), lists[s].elements.end())) {
            // The entry is made even when the set is hidden. A name found only in hidden sets thus
            // keeps an empty list and falls under the empty pattern.
            auto& sets = setsOfName[name];
            if (visible[s]) {
                sets.push_back(static_cast<int>(s));
            }
        }
    }
    std::map<std::vector<int>, ReferenceColumn> byPattern;
    for (const auto& [name, sets] : setsOfName) {
        ReferenceColumn& column = byPattern[sets];
        column.sets = sets;
        // An exclusive count of 0 marks a column just created, whose label is still blank and must
        // not win the comparison.
        column.label = column.exclusive == 0 ? name : std::min(column.label, name);
        ++column.exclusive;
    }
    double n = 0;
    std::vector<double> size(lists.size(), 0);
    for (const auto& [name, sets] : setsOfName) {
        // N counts the names in at least one visible set; a positive background replaces it below.
        n += sets.empty() ? 0 : 1;
        for (int s : sets) {
            ++size[static_cast<std::size_t>(s)];
        }
    }
    n = background > 0 ? static_cast<double>(background) : n;
    std::vector<ReferenceColumn> columns;
    for (auto& [pattern, column] : byPattern) {
        for (const auto& [name, sets] : setsOfName) {
            // Inclusive counts take in the names whose sets contain the whole pattern, others
            // besides allowed. std::includes needs both ranges sorted, which the rising set
            // indices ensure.
            column.inclusive +=
                std::includes(sets.begin(), sets.end(), pattern.begin(), pattern.end()) ? 1 : 0;
        }
        // Treats the sets as independent with p = size / N. The expected inclusive count is N
        // times the p of the sets in the pattern; the exclusive one is further multiplied by 1 - p
        // for each visible set outside it. With N = 4, a pattern of p = 1 and p = 1/2 and one
        // other set of p = 1/2, that gives 2 and 1.
        double inSets = n;
        double outside = 1;
        for (std::size_t s = 0; s < lists.size(); ++s) {
            if (!visible[s]) {
                continue;
            }
            const bool held = std::find(pattern.begin(), pattern.end(), s) != pattern.end();
            inSets *= held ? size[s] / n : 1;
            outside *= held ? 1 : 1 - size[s] / n;
        }
        column.expectedInclusive = inSets;
        column.expectedExclusive = inSets * outside;
        columns.push_back(column);
    }
    return columns;
}

// The parameter is the random seed, so each test runs once per seed and a failing case can be
// repeated from its name.
class Intersections : public ::testing::TestWithParam<unsigned> {
protected:
    void Load(int sets, int universe, const std::vector<int>& hidden) {
        std::mt19937 random(GetParam());
        lists = RandomCollection(random, sets, universe);
        LoadSets(workspace, lists);
        matrix.SetColumnOrder(ColumnOrder::ByName);
        matrix.Rebuild();
        visible.assign(lists.size(), true);
        // Sets are hidden after the rebuild and no second one is asked for here, so the matrix
        // itself has to follow the change. The visible vector mirrors it for the reference count.
        for (int k : hidden) {
            workspace.collection.HideSet(k);
            visible[static_cast<std::size_t>(k)] = false;
        }
    }

    // The reference columns of the visible sets' patterns (not the empty one).
    std::vector<ReferenceColumn> Reference(long long background = 0) const {
        std::vector<ReferenceColumn> columns = ReferenceColumns(lists, visible, background);
        // Elements without a visible set form a column in the matrix but not a visible one, so the
        // reference leaves them out.
        std::erase_if(columns, [](const ReferenceColumn& c) { return c.sets.empty(); });
        return columns;
    }

    // Goes through the columns in display order, so a comparison of the labels checks the
    // selection and the ordering at once.
    std::vector<std::string> ShownLabels() const {
        std::vector<std::string> labels;
        for (int c : matrix.ShownColumns()) {
            labels.push_back(matrix.Elements()[static_cast<std::size_t>(c)]);
        }
        return labels;
    }

    void ExpectReferenceSizes();

    // Searches all columns, including those that narrowing or the filter leaves out of the
    // display. Returns -1 if no column has the label.
    int ColumnLabelled(const std::string& label) const {
        const auto found = std::find(matrix.Elements().begin(), matrix.Elements().end(), label);
        return found == matrix.Elements().end()
                   ? -1
                   : static_cast<int>(found - matrix.Elements().begin());
    }

    std::vector<CNamedList> lists;
    std::vector<bool> visible;
    CWorkspace workspace{1};
    // A reference into workspace, so it has to be declared after it.
    CPermMatrix& matrix = workspace.matrix;
};

TEST_P(Intersections, CountsAndExpectedValuesMatchAStraightforwardCount) {
    // Five of seven sets stay visible, which allows at most 2^5 - 1 = 31 patterns.
    Load(7, 60, {2, 5});
    ExpectReferenceSizes();
}

// Hundreds of columns: the counts go through bitmaps of several words.
TEST_P(Intersections, CountsHoldOnManyColumns) {
    Load(10, 1500, {3});
    ExpectReferenceSizes();
    // The second pass shows that the count mode only selects which number is displayed; both
    // counts must stay the same.
    matrix.SetCountMode(CountMode::Inclusive);
    ExpectReferenceSizes();
}

void Intersections::ExpectReferenceSizes() {
    // 0 means that N is taken from the elements themselves, while 5000 exceeds the number of names
    // and lowers each p.
    for (const long long background : {0LL, 5000LL}) {
        matrix.SetBackgroundSize(background);
        // Neither the filter nor narrowing may change a count or an expected value.
        workspace.collection.ApplyFilter(2, -1, FilterMode::Hide);
        // The fields are largest, minCount, minDegree and maxDegree: at most 3 columns of 1 to 4
        // sets with a count of 2 or more.
        matrix.SetNarrowing({3, 2, 1, 4});
        const std::vector<ReferenceColumn> reference = Reference(background);
        for (const ReferenceColumn& expected : reference) {
            const int c = ColumnLabelled(expected.label);
            ASSERT_GE(c, 0) << expected.label;
            const CIntersectionSize& size = matrix.IntersectionSizeOf(c);
            EXPECT_EQ(size.exclusive, expected.exclusive) << expected.label;
            EXPECT_EQ(size.inclusive, expected.inclusive) << expected.label;
            // The tolerance is about 1e-9 in absolute terms for values near 0 and grows with
            // larger ones, since the two sides may multiply the factors in a different order.
            EXPECT_NEAR(size.expectedExclusive, expected.expectedExclusive,
                        1e-9 * (1 + std::abs(expected.expectedExclusive)))
                << expected.label;
            EXPECT_NEAR(size.expectedInclusive, expected.expectedInclusive,
                        1e-9 * (1 + std::abs(expected.expectedInclusive)))
                << expected.label;
        }
        // Narrowing and filter are lifted before the next line, which compares with the full
        // number of patterns. The next background value also starts from this state.
        matrix.SetNarrowing({});
        workspace.collection.ApplyFilter(0, -1, FilterMode::Hide);
        EXPECT_EQ(matrix.GetVisibleColumnCount(), static_cast<int>(reference.size()));
    }
}

TEST_P(Intersections, LargestColumnsBySizeBreakTiesByTheFirstName) {
    Load(6, 50, {4});
    for (const CountMode mode : {CountMode::Exclusive, CountMode::Inclusive}) {
        matrix.SetCountMode(mode);
        std::vector<ReferenceColumn> reference = Reference();
        // Labels are unique, so breaking ties by label leaves exactly one valid order, and
        // std::sort need not be stable.
        std::sort(reference.begin(), reference.end(), [mode](const auto& a, const auto& b) {
            return a.Count(mode) != b.Count(mode) ? a.Count(mode) > b.Count(mode)
                                                  : a.label < b.label;
        });
        // The last value asks for one column more than there are; all of them must then be shown.
        for (const int n : {1, 3, 7, static_cast<int>(reference.size()) + 1}) {
            matrix.SetNarrowing({n, 0, 0, kMaxSets});
            ASSERT_TRUE(matrix.OrderColumns(ColumnOrder::BySize));
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < reference.size() && i < static_cast<std::size_t>(n); ++i) {
                expected.push_back(reference[i].label);
            }
            EXPECT_EQ(ShownLabels(), expected) << "N " << n;
        }
    }
    // A rebuild after a visibility change keeps the mode, the order and the narrowing.
    matrix.SetNarrowing({5, 0, 0, kMaxSets});
    // The loop above ended in inclusive mode, ordered by size. That is why the reference below
    // sorts by inclusive counts although nothing sets the mode again.
    workspace.collection.ShowSet(4);
    visible[4] = true;
    std::vector<ReferenceColumn> reference = Reference();
    std::sort(reference.begin(), reference.end(), [](const auto& a, const auto& b) {
        return a.inclusive != b.inclusive ? a.inclusive > b.inclusive : a.label < b.label;
    });
    std::vector<std::string> expected;
    // Reads five columns without a bounds check, so the collection has to yield at least five
    // patterns with all six sets visible.
    for (std::size_t i = 0; i < 5; ++i) {
        expected.push_back(reference[i].label);
    }
    EXPECT_EQ(ShownLabels(), expected);
}

TEST_P(Intersections, DegreeAndCountNarrowingKeepExactlyTheMatchingColumns) {
    Load(6, 70, {1});
    struct Case {
        CColumnNarrowing narrowing;
        CountMode mode;
    };
    // The last case uses all the conditions: columns of 2 or 3 sets with at least 2 elements, and
    // of these the 4 largest.
    const std::vector<Case> cases = {
        {{0, 0, 2, 2}, CountMode::Exclusive},        {{0, 0, 1, 3}, CountMode::Inclusive},
        {{0, 3, 0, kMaxSets}, CountMode::Exclusive}, {{0, 5, 0, kMaxSets}, CountMode::Inclusive},
        {{0, 2, 2, 4}, CountMode::Exclusive},        {{4, 2, 2, 3}, CountMode::Exclusive},
    };
    for (const Case& test : cases) {
        matrix.SetCountMode(test.mode);
        matrix.SetNarrowing(test.narrowing);
        const CColumnNarrowing& narrowing = test.narrowing;
        std::vector<ReferenceColumn> kept;
        long long keptElements = 0;
        long long allElements = 0;
        const std::vector<ReferenceColumn> reference = Reference();
        for (const ReferenceColumn& column : reference) {
            // Summing the exclusive counts takes each element once, as it belongs to exactly one
            // pattern.
            allElements += column.exclusive;
            const int degree = static_cast<int>(column.sets.size());
            if (degree >= narrowing.minDegree && degree <= narrowing.maxDegree &&
                column.Count(test.mode) >= narrowing.minCount) {
                kept.push_back(column);
            }
        }
        // Sorted before the cut, because the limit on the number of columns applies to those that
        // already passed degree and count. Ties at the cut are settled by label.
        std::sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) {
            return a.Count(test.mode) != b.Count(test.mode)
                       ? a.Count(test.mode) > b.Count(test.mode)
                       : a.label < b.label;
        });
        // A limit of 0 means no limit.
        if (narrowing.largest > 0 && kept.size() > static_cast<std::size_t>(narrowing.largest)) {
            kept.resize(static_cast<std::size_t>(narrowing.largest));
        }
        std::set<std::string> expected;
        for (const ReferenceColumn& column : kept) {
            expected.insert(column.label);
            // Exclusive counts are added even in inclusive mode, where the inclusive ones would
            // count an element again for each smaller pattern it contains.
            keptElements += column.exclusive;
        }
        const std::vector<std::string> shown = ShownLabels();
        // Compared as sets, because this test is about which columns remain; their order is
        // checked in the other tests.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), expected)
            << narrowing.largest << " " << narrowing.minCount << " " << narrowing.minDegree << "-"
            << narrowing.maxDegree;
        const CIntersectionSummary summary = matrix.Summary();
        EXPECT_EQ(summary, (CIntersectionSummary{static_cast<int>(kept.size()),
                                                 static_cast<int>(reference.size()), keptElements,
                                                 allElements}));
    }
}

// Row indices as a word, compared as the "by sets" ordering reads them.
bool WordBefore(const std::vector<int>& a, const std::vector<int>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

TEST_P(Intersections, KeyOrderingsMatchAStraightforwardSort) {
    Load(7, 60, {3});
    struct Case {
        ColumnOrder kind;
        CountMode mode;
    };
    // BySets appears with one mode only, since it compares set indices and reads no counts.
    for (const Case test : {Case{ColumnOrder::ByDegreeThenSize, CountMode::Exclusive},
                            Case{ColumnOrder::ByDegreeThenSize, CountMode::Inclusive},
                            Case{ColumnOrder::BySets, CountMode::Exclusive},
                            Case{ColumnOrder::ByDeviation, CountMode::Exclusive},
                            Case{ColumnOrder::ByDeviation, CountMode::Inclusive}}) {
        matrix.SetCountMode(test.mode);
        ASSERT_TRUE(matrix.OrderColumns(test.kind));
        std::vector<ReferenceColumn> reference = Reference();
        const CountMode mode = test.mode;
        std::sort(reference.begin(), reference.end(), [&](const auto& a, const auto& b) {
            if (test.kind == ColumnOrder::ByDegreeThenSize) {
                if (a.sets.size() != b.sets.size()) {
                    return a.sets.size() < b.sets.size();
                }
                if (a.Count(mode) != b.Count(mode)) {
                    return a.Count(mode) > b.Count(mode);
                }
            } else if (test.kind == ColumnOrder::BySets) {
                // Needs no tie-break by label, because two columns never have the same visible
                // sets.
                return WordBefore(a.sets, b.sets);
            } else if (std::abs(a.Deviation(mode) - b.Deviation(mode)) > 1e-11) {
                return a.Deviation(mode) > b.Deviation(mode);
            }
            return a.label < b.label;
        });
        std::vector<std::string> expected;
        for (const ReferenceColumn& column : reference) {
            expected.push_back(column.label);
        }
        EXPECT_EQ(ShownLabels(), expected) << ColumnOrderInfo(test.kind).key;
    }
    // Switching the count mode re-sorts an ordering that reads the counts.
    matrix.SetCountMode(CountMode::Exclusive);
    matrix.OrderColumns(ColumnOrder::BySize);
    // No OrderColumns follows, so the change of mode alone has to renew the order.
    matrix.SetCountMode(CountMode::Inclusive);
    const std::vector<int> shown = matrix.ShownColumns();
    // Checks descending counts and lets equal neighbours pass in either order.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [&](int a, int b) {
        return matrix.ShownCount(a) > matrix.ShownCount(b);
    }));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Intersections, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// The mask is stored as two 64-bit words, so sets 63 and 64 lie on either side of the boundary.
// {63} before {63, 64} needs the end of a word recognised across it, and {3, 64} against {3, 100}
// is decided in the second word alone. Equal masks give false, as a sort comparison requires.
TEST(SetWords, CompareAsWordsOfRowIndicesAcrossBothMaskWords) {
    const auto mask = [](std::initializer_list<int> sets) {
        MembershipBits bits;
        for (int s : sets) {
            bits.Set(static_cast<std::size_t>(s));
        }
        return bits;
    };
    struct Case {
        MembershipBits a, b;
        bool before;
    };
    const std::vector<Case> cases = {
        {mask({0}), mask({0, 1}), true},       {mask({0, 1}), mask({0}), false},
        {mask({0, 5}), mask({1}), true},       {mask({1}), mask({0, 5}), false},
        {mask({0, 1, 2}), mask({0, 2}), true}, {mask({63}), mask({63, 64}), true},
        {mask({63, 64}), mask({63}), false},   {mask({3, 64}), mask({3, 100}), true},
        {mask({64}), mask({63}), false},       {mask({2}), mask({2}), false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SetWordBefore(test.a, test.b), test.before);
    }
}

// The singular follows the total, not the number shown. Numbers below 1,000 get no comma.
TEST(IntersectionSummary, CountsAreWrittenInGroupsOfThree) {
    EXPECT_EQ(FormatIntersectionSummary({40, 279, 3212, 3881}),
              "40 of 279 intersections shown, 3,212 of 3,881 elements");
    EXPECT_EQ(FormatIntersectionSummary({1, 1, 1, 1234567}),
              "1 of 1 intersection shown, 1 of 1,234,567 elements");
}

}  // namespace

// A = every element of the visible sets (p = 1), B = {a, b}, C = {b, c}; D, hidden, = {e}.
TEST(IntersectionSizes, ASetOfEveryElementLeavesNoneExpectedOutsideIt) {
    CWorkspace workspace(1);
    LoadSets(workspace,
             {{"A", {"a", "b", "c", "d"}}, {"B", {"a", "b"}}, {"C", {"b", "c"}}, {"D", {"e"}}});
    CPermMatrix& matrix = workspace.matrix;
    matrix.SetColumnOrder(ColumnOrder::ByName);
    matrix.Rebuild();
    // Hidden after the rebuild, so that e remains as a column although no visible set holds it.
    workspace.collection.HideSet(3);
    // N = 4, p = 1, 1/2, 1/2: expected exclusive = 4 * prod p_i * prod (1 - p_j).
    const std::map<std::string, std::pair<double, double>> expected = {
        {"a", {4 * 1 * 0.5 * 0.5, 4 * 1 * 0.5}},        // {A, B}
        {"b", {4 * 1 * 0.5 * 0.5, 4 * 1 * 0.5 * 0.5}},  // {A, B, C}
        {"c", {4 * 1 * 0.5 * 0.5, 4 * 1 * 0.5}},        // {A, C}
        {"d", {4 * 1 * 0.5 * 0.5, 4 * 1.0}},            // {A}
        {"e", {0.0, 4.0}},                              // no visible set: outside A
    };
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        const std::string& label = matrix.Elements()[static_cast<std::size_t>(c)];
        const CIntersectionSize& size = matrix.IntersectionSizeOf(c);
        EXPECT_NEAR(size.expectedExclusive, expected.at(label).first, 1e-12) << label;
        EXPECT_NEAR(size.expectedInclusive, expected.at(label).second, 1e-12) << label;
    }
    // On exclusive counts all four deviations are 1 - 1 = 0, so this also orders a complete tie.
    // The column of e is the fifth and stays out of the display.
    EXPECT_TRUE(matrix.OrderColumns(ColumnOrder::ByDeviation));
    EXPECT_EQ(matrix.ShownColumns().size(), 4u);
}

// The inclusive counts straight from columns of many shapes, against the sum over every
// pair of columns: dense patterns of all 128 sets, sets of very different sizes, even ones,
// a handful of columns, and hidden sets that leave patterns empty. Above 4,096
// columns the counts run on several threads.
TEST(IntersectionSizes, InclusiveCountsMatchTheSumOverEveryPairOfColumns) {
    struct Shape {
        const char* name;
        int columns;
        int sets;
        // A plain function pointer, which is enough because the lambdas in the table capture
        // nothing.
        double (*chance)(int set, int sets);
        int hiddenEvery;  // every such set is hidden; 0: none
    };
    // The chances shape the masks: "dense" fills most of the first 100 sets, "varied sizes" falls
    // from 0.3 to about 0.003 across the sets, and "wide hidden" hides the even sets, which are
    // the well-filled ones.
    const Shape shapes[] = {
        {"dense", 6000, 128, [](int set, int) { return set < 100 ? 0.97 : 0.5; }, 0},
        {"varied sizes", 5000, 128,
         [](int set, int sets) { return 0.3 * std::pow(0.01, double(set) / sets); }, 0},
        {"even", 4500, 24, [](int, int) { return 0.5; }, 3},
        {"few columns", 12, 5, [](int, int) { return 0.4; }, 0},
        {"wide hidden", 300, 128, [](int set, int) { return set % 2 == 0 ? 0.8 : 0.1; }, 2},
    };
    // One generator serves all shapes in turn, so a change to one shape also changes the random
    // input of those after it.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> count(1, 6);
    for (const Shape& shape : shapes) {
        MembershipBits visible;
        // Runs over all possible sets, not just those of the shape. Bits beyond shape.sets are
        // marked visible but are never set in a mask.
        for (int s = 0; s < kMaxSets; ++s) {
            if (shape.hiddenEvery == 0 || s % shape.hiddenEvery != 0) {
                visible.Set(static_cast<std::size_t>(s));
            }
        }
        // Columns are distinct patterns of the visible sets, as the matrix groups them.
        std::vector<MembershipBits> masks;
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
        std::vector<int> counts;
        // Ends only when enough distinct patterns were found, so a shape must allow at least that
        // many. "even" has 16 visible sets and 65,536 patterns for its 4,500 columns, and "few
        // columns" has 32 for 12.
        while (static_cast<int>(masks.size()) < shape.columns) {
            MembershipBits mask;
            for (int s = 0; s < shape.sets; ++s) {
                if (unit(random) < shape.chance(s, shape.sets)) {
                    mask.Set(static_cast<std::size_t>(s));
                }
            }
            const MembershipBits shown = mask & visible;
            // Distinctness is judged on the visible bits alone, but the stored mask keeps its
            // hidden ones. InclusiveCounts therefore has to apply the visible mask itself to match
            // the reference.
            if (seen.insert({shown.Word(0), shown.Word(1)}).second) {
                masks.push_back(mask);
                counts.push_back(count(random));
            }
        }
        const std::vector<int> inclusive = InclusiveCounts({masks, counts, visible, 0});
        ASSERT_EQ(inclusive.size(), masks.size()) << shape.name;
        int differing = 0;
        for (std::size_t c = 0; c < masks.size(); ++c) {
            const MembershipBits pattern = masks[c] & visible;
            int expected = 0;
            for (std::size_t d = 0; d < masks.size(); ++d) {
                // Column d counts when it has all visible sets of c. This holds for d = c too, so
                // the sum is at least the column's own count.
                expected += ((masks[d] & visible) & pattern) == pattern ? counts[d] : 0;
            }
            EXPECT_EQ(inclusive[c], expected) << shape.name << " column " << c;
            differing += expected != counts[c] ? 1 : 0;
        }
        // Each shape must have columns whose supersets add to them, or it shows nothing.
        EXPECT_GT(differing, 0) << shape.name;
    }
}
