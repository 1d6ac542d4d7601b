// Query expressions against the same conditions written as C++ on a small table, and the
// refusals with the place of the error.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/attributes/AttributeQuery.h"
#include "core/attributes/ElementAttributes.h"
#include "support/TempDir.h"

namespace {

// Runs query expressions over a small table and checks which genes they pick. The fixture writes
// kRows as a tab-separated file and loads it into attributes_; Matching then parses an expression,
// evaluates it and turns the flags into gene names. One test compares those names with C++
// conditions run over the same rows, another pins the exact error texts, and the last feeds in
// random text. Both sides list genes in the order of kRows, so results compare as plain vectors.
struct CRow {
    std::string gene;
    double lfc;        // NaN: missing
    double padj;       // NaN: missing
    std::string kind;  // "": missing
};

// The rows sit on the edges of the queries: E has lfc exactly 1 and B exactly -1.5, A has padj
// exactly 0.01, D lacks lfc, E lacks padj and kind, and F's "up-ish" contains "up" without being
// equal to it. A changed value can leave a query passing without testing its edge.
const std::vector<CRow> kRows = {
    {"A", 2.5, 0.01, "up"},    {"B", -1.5, 0.2, "down"}, {"C", 0.5, 0.04, "up"},
    {"D", NAN, 0.001, "down"}, {"E", 1.0, NAN, ""},      {"F", -3, 0.0001, "up-ish"},
    {"G", 1.2, 0.5, "flat"},
};

class AttributeQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name "adj. p" holds a dot and a space, so the queries have to put it in backticks.
        std::string text = "gene\tlfc\tadj. p\tkind\n";
        std::vector<std::string> names;
        for (const CRow& row : kRows) {
            // std::to_string writes six decimals, so 0.0001 becomes 0.000100; a value below
            // 0.0000005 would reach the table as zero and no longer agree with the C++ side.
            auto cell = [](double v) {
                return std::isnan(v) ? std::string("NA") : std::to_string(v);
            };
            text +=
                row.gene + "\t" + cell(row.lfc) + "\t" + cell(row.padj) + "\t" + row.kind + "\n";
            names.push_back(row.gene);
        }
        // A fatal failure here keeps the test body from running on an empty table.
        ASSERT_TRUE(std::holds_alternative<CAttributeLoadReport>(
            attributes_.Load({dir_.Write("t.tsv", text), "", false}, names)));
    }

    // Returns the genes the expression matches, in table order. A parse error is recorded as a
    // failure of its own, so the empty list returned with it cannot pass for a query that matches
    // nothing.
    std::vector<std::string> Matching(const std::string& expression) {
        auto parsed = CAttributeQuery::Parse(expression, attributes_);
        if (auto* error = std::get_if<CQueryError>(&parsed)) {
            ADD_FAILURE() << expression << ": " << error->Text();
            return {};
        }
        const std::vector<std::uint8_t> matches =
            std::get<CAttributeQuery>(parsed).Evaluate(attributes_);
        std::vector<std::string> genes;
        for (std::size_t e = 0; e < matches.size(); ++e) {
            if (matches[e]) {
                genes.push_back(attributes_.ElementNames()[e]);
            }
        }
        return genes;
    }

    CTempDir dir_;
    CElementAttributes attributes_;
};

TEST_F(AttributeQueryTest, MatchesWhatTheConditionsSayWithNotAndOrPrecedence) {
    using Condition = std::function<bool(const CRow&)>;
    // A missing value fails its condition; not turns that into a match.
    auto has = [](double v) { return !std::isnan(v); };
    struct QueryCase {
        std::string expression;
        Condition expected;
    };
    const std::vector<QueryCase> cases = {
        {"lfc > 1", [&](const CRow& r) { return has(r.lfc) && r.lfc > 1; }},
        {"lfc >= 1 and `adj. p` < 0.05",
         [&](const CRow& r) { return has(r.lfc) && r.lfc >= 1 && has(r.padj) && r.padj < 0.05; }},
        {"lfc < -1 or lfc > 2 and `adj. p` <= 0.01",
         [&](const CRow& r) {
             // And binds tighter than or, so B passes on its lfc of -1.5 alone although its padj
             // is 0.2; the result is A, B and F.
             return (has(r.lfc) && r.lfc < -1) ||
                    (has(r.lfc) && r.lfc > 2 && has(r.padj) && r.padj <= 0.01);
         }},
        {"(lfc < -1 or lfc > 2) and `adj. p` ≤ 0.01",
         [&](const CRow& r) {
             // The parentheses make the padj limit hold for both sides, so B drops out and A and F
             // remain.
             return has(r.lfc) && (r.lfc < -1 || r.lfc > 2) && has(r.padj) && r.padj <= 0.01;
         }},
        {"not lfc > 0 and kind == 'up-ish'",
         [&](const CRow& r) { return !(has(r.lfc) && r.lfc > 0) && r.kind == "up-ish"; }},
        {"NOT (kind = \"up\" OR kind in ('down', 'flat'))",
         [&](const CRow& r) { return r.kind != "up" && r.kind != "down" && r.kind != "flat"; }},
        {"lfc between -1.5 and 1",
         [&](const CRow& r) { return has(r.lfc) && r.lfc >= -1.5 && r.lfc <= 1; }},
        {"lfc ≠ 1 and kind != 'up'",
         [&](const CRow& r) {
             // NaN != 1 is true in C++, so without the check for a missing value D would be
             // expected here, while the query leaves it out.
             return has(r.lfc) && r.lfc != 1 && !r.kind.empty() && r.kind != "up";
         }},
        {"kind contains 'up'",
         [&](const CRow& r) { return r.kind.find("up") != std::string::npos; }},
        {"lfc in (-3, 2.5, 7)", [&](const CRow& r) { return r.lfc == -3 || r.lfc == 2.5; }},
        {"`adj. p` < 1e-2 and lfc ≥ -3",
         [&](const CRow& r) { return has(r.padj) && r.padj < 0.01 && has(r.lfc) && r.lfc >= -3; }},
    };
    for (const QueryCase& c : cases) {
        std::vector<std::string> expected;
        for (const CRow& row : kRows) {
            if (c.expected(row)) {
                expected.push_back(row.gene);
            }
        }
        EXPECT_EQ(Matching(c.expression), expected) << c.expression;
    }
}

TEST_F(AttributeQueryTest, RefusesErrorsWithTheirPosition) {
    struct ErrorCase {
        std::string expression;
        std::string error;
    };
    // Positions count from 1. An error at the end points one past the text: "lfc >" has 5
    // characters and reports 6. An unclosed quote is reported where it opens, a wrong type of
    // value at the value, and an operator that does not suit the column at the operator.
    const std::vector<ErrorCase> cases = {
        {"", "at character 1: the query is empty"},
        {"lfc >", "at character 6: expected a number or a quoted text after '>', found the end"},
        {"padj < 0.05", "at character 1: unknown attribute \"padj\""},
        {"lfc > 1 and ≥ 2", "at character 13: expected an attribute name, found '>='"},
        {"(lfc > 1", "at character 9: expected ')', found the end"},
        {"lfc > 1 lfc", "at character 9: expected and, or or the end, found 'lfc'"},
        {"lfc > 'high'", "at character 7: \"lfc\" holds numbers: compare it with a number"},
        {"kind < 3", "at character 6: \"kind\" holds text: compare it with ==, !=, in or contains"},
        {"lfc contains '1'", "at character 5: \"lfc\" holds numbers: contains needs text values"},
        {"kind == 'up", "at character 9: the quote ' is not closed"},
        {"lfc between 1 2", "at character 15: expected 'and' after the low end of between"},
        {"lfc between 3 and 1",
         "at character 19: the high end of between, 1, is below its low end, 3"},
        {"lfc between -1 and -2",
         "at character 20: the high end of between, -2, is below its low end, -1"},
        {"kind in ()", "at character 10: expected a number or a quoted text after '(', found ')'"},
        {"lfc > 1.2.3", "at character 7: \"1.2.3\" is not a number"},
        {"lfc ; 1", "at character 5: unexpected character ';'"},
        {"`adj p` > 1", "at character 1: unknown attribute \"adj p\""},
    };
    for (const ErrorCase& c : cases) {
        const auto parsed = CAttributeQuery::Parse(c.expression, attributes_);
        // An accepted expression ends the test here, since std::get on the next line would throw.
        ASSERT_TRUE(std::holds_alternative<CQueryError>(parsed)) << c.expression;
        EXPECT_EQ(std::get<CQueryError>(parsed).Text(), c.error) << c.expression;
    }
}

}  // namespace

namespace {

// Random text from the query's own alphabet parses or fails with a position inside it,
// and never crashes (the sanitizer build catches any bad read).
TEST_F(AttributeQueryTest, RandomTextParsesOrFailsInsideIt) {
    // Half tokens such as "1e", a lone quote or a lone backtick are there to reach the error
    // paths. Pieces without spaces can also run together into new words, as "lfc" and "kind" into
    // "lfckind".
    const std::vector<std::string> pieces = {
        "lfc", "kind",      "`adj. p`", " and ", " or ",       "not ", "(",  ")",    "<",
        "<=",  "==",        "!=",       "≥",     "1",          "-2.5", "1e", "'up'", "\"",
        "'",   " between ", " in ",     ",",     " contains ", "`",    "x"};
    // Each round has its own seed, so one failing text can be rebuilt without running the rounds
    // before it.
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 random(seed);
        std::string text;
        // Takes 0 to 8 pieces; with none the text is empty and must be refused at position 1,
        // which is also its upper bound of 0 + 1.
        for (std::size_t n = random() % 9; n > 0; --n) {
            text += pieces[random() % pieces.size()];
        }
        const auto parsed = CAttributeQuery::Parse(text, attributes_);
        if (const auto* error = std::get_if<CQueryError>(&parsed)) {
            EXPECT_GE(error->position, 1u) << text;
            // The extra 1 allows for errors found at the end of the text. The size is in bytes, so
            // a sign such as ≥, three bytes in UTF-8, makes this bound looser than a count of
            // characters.
            EXPECT_LE(error->position, text.size() + 1) << text;
        } else {
            // Whatever parses must also evaluate, giving one flag for each row, matched or not.
            EXPECT_EQ(std::get<CAttributeQuery>(parsed).Evaluate(attributes_).size(), kRows.size())
                << text;
        }
    }
}

}  // namespace
