// The marks of queries as the views use them: conditions built from the bar's controls,
// the counts of each diagram region against counting by name, the elements a query
// exports, and the marks' matches after the elements change.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/attributes/ElementAttributes.h"
#include "core/attributes/QueryMarks.h"
#include "core/diagrams/DiagramModel.h"
#include "core/model/SetCollection.h"
#include "core/stats/EnrichmentBackground.h"
#include "support/TempDir.h"

namespace {

// Holds one attribute table at a time and turns query text into marks against it. A test calls
// Load first, because Mark and Matching evaluate against the columns and elements loaded last.
class QueryMarksTest : public ::testing::Test {
protected:
    // Clears first, so columns of an earlier table neither remain nor force a renaming of the new
    // ones. A failed assertion leaves only this helper; the test itself goes on.
    void Load(const std::string& table, const std::vector<std::string>& names) {
        attributes.Clear();
        ASSERT_TRUE(std::holds_alternative<CAttributeLoadReport>(attributes.Load(
            {dir.Write("t" + std::to_string(++tables) + ".tsv", table), "", false}, names)));
    }
    // A query that cannot be parsed or evaluated is recorded as a failure with its text, and an
    // empty mark is returned. The colour is arbitrary.
    CQueryMark Mark(const std::string& text) {
        auto made = MakeQueryMark(attributes, text, Rgb(1, 2, 3));
        if (auto* error = std::get_if<CQueryError>(&made)) {
            ADD_FAILURE() << text << ": " << error->Text();
            return {};
        }
        return std::get<CQueryMark>(made);
    }
    // Matches are parallel to the element names, one flag per element. The names are sorted, so
    // expected lists are alphabetical whatever order the elements were loaded in.
    std::vector<std::string> Matching(const std::string& text) {
        const CQueryMark mark = Mark(text);
        std::vector<std::string> names;
        for (std::size_t e = 0; e < mark.matches.size(); ++e) {
            if (mark.matches[e] != 0) {
                names.push_back(attributes.ElementNames()[e]);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    CTempDir dir;
    int tables = 0;
    CElementAttributes attributes;
};

// Each case goes both ways: the controls' values must give exactly the expected text, and that
// text, evaluated as a query, must match the expected elements. A quoting mistake would show up in
// one or the other.
TEST_F(QueryMarksTest, ConditionsFromTheControlsReadBackAsTheyMean) {
    Load(
        "gene\tlfc\tadj. p\tkind\tin\n"
        "A\t2.5\t0.01\tup\t1\n"
        "B\t-1.5\t0.2\tdown\t2\n"
        "C\t0.5\t0.04\tsay \"hi\"\t3\n"
        "D\t1\t0.001\tdown\t4\n",
        {"A", "B", "C", "D"});
    struct Case {
        std::string attribute;
        bool numeric;
        QueryOperator op;
        std::vector<std::string> values;
        std::string text;
        std::vector<std::string> matching;
    };
    // The value " 1 " must lose its blanks, and both ends of between are included: 0.001 brings in
    // D and 0.04 brings in C. Quotes inside a text value are doubled, so say "hi" becomes "say
    // ""hi""", while a name with a blank or a point goes in backquotes.
    const std::vector<Case> cases = {
        {"lfc", true, QueryOperator::kLess, {"1"}, "lfc < 1", {"B", "C"}},
        {"lfc", true, QueryOperator::kLessOrEqual, {" 1 "}, "lfc <= 1", {"B", "C", "D"}},
        {"lfc", true, QueryOperator::kGreater, {"-1.5"}, "lfc > -1.5", {"A", "C", "D"}},
        {"lfc", true, QueryOperator::kGreaterOrEqual, {"1"}, "lfc >= 1", {"A", "D"}},
        {"lfc", true, QueryOperator::kEqual, {"1"}, "lfc == 1", {"D"}},
        {"lfc", true, QueryOperator::kNotEqual, {"1"}, "lfc != 1", {"A", "B", "C"}},
        {"adj. p",
         true,
         QueryOperator::kBetween,
         {"0.001", "0.04"},
         "`adj. p` between 0.001 and 0.04",
         {"A", "C", "D"}},
        {"lfc", true, QueryOperator::kOneOf, {"1", "2.5"}, "lfc in (1, 2.5)", {"A", "D"}},
        {"kind", false, QueryOperator::kEqual, {"down"}, "kind == \"down\"", {"B", "D"}},
        {"kind",
         false,
         QueryOperator::kOneOf,
         {"up", "say \"hi\""},
         "kind in (\"up\", \"say \"\"hi\"\"\")",
         {"A", "C"}},
        {"kind", false, QueryOperator::kContains, {"\"hi"}, "kind contains \"\"\"hi\"", {"C"}},
        // A keyword as a name goes in backquotes too.
        {"in", true, QueryOperator::kGreater, {"2"}, "`in` > 2", {"C", "D"}},
    };
    for (const Case& c : cases) {
        const std::string text = QueryConditionText(c.attribute, c.numeric, c.op, c.values);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(Matching(text), c.matching) << text;
    }
}

// Counts each element of the diagram's sets by the region its names fall in, by name.
RegionQueryCounts CountByName(const CSetCollection& collection, const CDiagramModel& model,
                              const std::vector<std::set<std::string>>& matchingPerMark) {
    RegionQueryCounts counts;
    for (auto& region : counts) {
        // One counter per mark in each region, including regions that stay empty, so the result
        // has the same shape as the one it is compared with.
        region.assign(matchingPerMark.size(), 0);
    }
    std::vector<std::set<std::string>> members;
    for (const int s : {model.a, model.b, model.c}) {
        // A diagram of two sets has -1 as its third index. That set is treated as empty, which
        // leaves every region involving C at zero.
        const CSet* set = s >= 0 ? collection.GetSet(s) : nullptr;
        members.emplace_back(set ? std::set<std::string>(set->elements.begin(), set->elements.end())
                                 : std::set<std::string>());
    }
    std::set<std::string> all;
    for (const auto& m : members) {
        all.insert(m.begin(), m.end());
    }
    // Goes through the union of the sets, so an element shared by several sets is counted once.
    for (const std::string& name : all) {
        const bool a = members[0].contains(name);
        const bool b = members[1].contains(name);
        const bool c = members[2].contains(name);
        // The order of the tests matters: an element of all three sets also satisfies a && b, so
        // the triple region has to come first. The last branch needs no test, since each name is
        // in at least one set and only C is left.
        const int region = a && b && c ? kRegionABC
                           : a && b    ? kRegionAB
                           : a && c    ? kRegionAC
                           : b && c    ? kRegionBC
                           : a         ? kRegionSetA
                           : b         ? kRegionSetB
                                       : kRegionSetC;
        for (std::size_t q = 0; q < matchingPerMark.size(); ++q) {
            // The result of contains adds 0 or 1, so an element matched by several marks counts
            // once for each.
            counts[static_cast<std::size_t>(region)][q] += matchingPerMark[q].contains(name);
        }
    }
    return counts;
}

TEST_F(QueryMarksTest, RegionCountsAgreeWithCountingByName) {
    // A fixed seed makes all 40 rounds repeatable.
    std::mt19937 random(20270102);
    for (int round = 0; round < 40; ++round) {
        CSetCollection collection(7);
        const int setCount = 3 + static_cast<int>(random() % 2);
        std::vector<std::string> universe;
        for (int e = 0; e < 40; ++e) {
            universe.push_back("g" + std::to_string(e));
        }
        for (int s = 0; s < setCount; ++s) {
            std::vector<std::string> names;
            for (const std::string& name : universe) {
                if (random() % 3 == 0) {
                    names.push_back(name);
                }
            }
            // No set is empty.
            if (std::find(names.begin(), names.end(), universe[static_cast<std::size_t>(s)]) ==
                names.end()) {
                // Set s receives gene s if the draw left it out, which guarantees one member. It
                // is looked up first, so that no name enters the list twice.
                names.push_back(universe[static_cast<std::size_t>(s)]);
            }
            collection.AddSetFromList("s" + std::to_string(s), names);
        }
        // Values for most elements; some have none and match nothing.
        std::string table = "gene\tv\n";
        for (const std::string& name : universe) {
            if (random() % 5 != 0) {
                table += name + "\t" + std::to_string(random() % 10) + "\n";
            }
        }
        // Only genes that are in some set become elements; table rows of the others match nothing,
        // which the load accepts.
        Load(table, DistinctLoadedElements(collection));
        // The two queries share the value 2, so an element with v = 2 must be counted for both
        // marks.
        std::vector<CQueryMark> marks = {Mark("v < 4"), Mark("v >= 7 or v == 2")};
        std::vector<std::set<std::string>> matching;
        for (const char* text : {"v < 4", "v >= 7 or v == 2"}) {
            // The reference takes its matches from the same query evaluation, so this test
            // compares only how matches are assigned to regions.
            const auto names = Matching(text);
            matching.emplace_back(names.begin(), names.end());
        }
        const bool three = round % 2 == 0;
        // The last set is passed as A and set 0 as B, so the diagram's order differs from the
        // collection's and mixing up the two would show. Even rounds use three sets, odd rounds
        // two.
        const CDiagramModel model =
            ComputeDiagramModel(collection, DiagramKind::kVenn, setCount - 1, 0, three ? 1 : -1);
        ASSERT_TRUE(model.HasSets());
        EXPECT_EQ(QueryCountsPerRegion(collection, model, attributes, marks),
                  CountByName(collection, model, matching))
            << "round " << round;
    }
}

TEST_F(QueryMarksTest, ExportsTheMatchingElementsOfTheVisibleSetsInNameOrder) {
    CSetCollection collection(7);
    collection.AddSetFromList("first", {"k3", "k1"});
    collection.AddSetFromList("second", {"k2", "k4"});
    Load("gene\tv\nk1\t1\nk2\t1\nk3\t1\nk4\t0\n", DistinctLoadedElements(collection));
    const CQueryMark mark = Mark("v == 1");
    // k3 was added before k1, so the order has to come from sorting. k4 is left out because its
    // value is 0.
    EXPECT_EQ(QueryElementNames(mark, attributes, collection),
              (std::vector<std::string>{"k1", "k2", "k3"}));
    // Hiding the second set removes k2 from the export although the mark still matches it, because
    // no visible set contains it.
    collection.HideSet(1);
    EXPECT_EQ(QueryElementNames(mark, attributes, collection),
              (std::vector<std::string>{"k1", "k3"}));
}

TEST_F(QueryMarksTest, MarksFollowTheElementsAfterTheyChangeAndLoseAGoneAttribute) {
    Load("gene\tv\tw\na\t1\t5\nb\t2\t5\nc\t3\t5\n", {"a", "b", "c"});
    std::vector<CQueryMark> marks = {Mark("v >= 2"), Mark("w == 5")};
    // Differs from the colour that Mark gives, so the check below shows that re-evaluation keeps a
    // mark's own colour.
    marks[1].colour = Rgb(9, 9, 9);
    // Other elements, in another order: the matches follow the names.
    attributes.Rebind({"c", "x", "b"});
    EXPECT_TRUE(ReevaluateQueryMarks(marks, attributes).empty());
    ASSERT_EQ(marks.size(), 2u);
    // In the new order c, x, b, the values of c (3) and b (2) satisfy v >= 2. x has no row in the
    // table and matches nothing.
    EXPECT_EQ(marks[0].matches, (std::vector<std::uint8_t>{1, 0, 1}));
    EXPECT_EQ(marks[1].colour, Rgb(9, 9, 9));
    // Bit i of a mask stands for mark i: b and c satisfy both queries, 1 + 2 = 3. x has no values
    // and a is no longer an element, so both get 0.
    EXPECT_EQ(QueryMaskOfElements({"b", "x", "a", "c"}, attributes, marks),
              (std::vector<std::uint8_t>{3, 0, 0, 3}));

    // The new table has no column w, so the second mark can no longer be evaluated.
    Load("gene\tv\nc\t1\n", {"c", "x", "b"});
    const std::vector<std::string> dropped = ReevaluateQueryMarks(marks, attributes);
    // The removed mark is reported by one message, which must name both the query and the
    // attribute it lacks. The other mark stays in the list.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NE(dropped[0].find("w == 5"), std::string::npos);
    EXPECT_NE(dropped[0].find("unknown attribute \"w\""), std::string::npos);
    ASSERT_EQ(marks.size(), 1u);
    // The surviving mark is evaluated against the new values: c now has 1, below 2, while x and b
    // have no row. A mark without matches is kept.
    EXPECT_EQ(marks[0].matches, (std::vector<std::uint8_t>{0, 0, 0}));
}

}  // namespace
