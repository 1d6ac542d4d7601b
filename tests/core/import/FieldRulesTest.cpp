/*
 * Pins down the rules for tab-separated text: how a line splits into fields, which lines are blank
 * and how a number is read from the start of a text. Each rule runs through a table of cases, and
 * FirstField must agree with the first entry from SplitFields.
 */
#include "core/import/FieldRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/import/CLocaleNumbers.h"

TEST(FieldRules, SplitsAtTabRunsAndTrims) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    // Spaces are trimmed outside quotes but kept inside them. A zero byte is ordinary text, so
    // that case passes its length of 5 explicitly.
    const std::vector<Case> cases = {
        {"p", {"p"}},
        {"\"q\"\tx", {"q", "x"}},
        {"  r  ", {"r"}},
        {"\t\tz", {"z"}},
        {"a\t\t\tb\t", {"a", "b"}},
        {"\"\"", {""}},
        {"\"\"\"x\"\"", {"x"}},
        {"a,b,c", {"a,b,c"}},
        {" \"  spaced \" \t y", {"  spaced ", "y"}},
        {"g\r", {"g"}},
        {std::string("a\0b\tc", 5), {std::string("a\0b", 3), "c"}},
    };
    // Reused for each case, so SplitFields must replace the old content.
    std::vector<std::string> fields;
    for (const Case& c : cases) {
        SplitFields(c.line, fields);
        EXPECT_EQ(fields, c.fields) << "line: " << c.line;
        EXPECT_EQ(FirstField(c.line), c.fields.front()) << "line: " << c.line;
    }
}

TEST(FieldRules, BlankLines) {
    for (const char* blank : {"", " ", "\t\t", " \r", "\v\f \t"}) {
        EXPECT_TRUE(IsBlankLine(blank)) << '"' << blank << '"';
    }
    // A pair of quotes holds an empty field, which makes the line non-blank.
    for (const char* nonBlank : {"\"\"", "x", " \t."}) {
        EXPECT_FALSE(IsBlankLine(nonBlank)) << nonBlank;
    }
}

TEST(FieldRules, NumbersParseLikeTheCLibraryInTheCLocale) {
    struct Case {
        const char* text;
        int integer;
        double real;
    };
    // Parsing stops at the first character that does not fit, so "1e-3" is 1 as an integer but
    // 0.001 as a real. Too large an integer is clamped to 2147483647.
    const std::vector<Case> cases = {
        {"8150", 8150, 8150.0}, {"  -12abc", -12, -12.0},
        {"+7", 7, 7.0},         {"GO:0008150", 0, 0.0},
        {"", 0, 0.0},           {"0.05", 0, 0.05},
        {"1e-3", 1, 0.001},     {"99999999999", 2147483647, 99999999999.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtoiC(c.text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(AtofC(c.text), c.real) << c.text;
    }
}
