// Attribute tables joined to elements: column types, the load message, further tables and
// loads that fail without changing anything.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "core/attributes/ElementAttributes.h"
#include "core/import/CLocaleNumbers.h"
#include "support/TempDir.h"

namespace {

// The order matters: values are looked up by position, so TP53 is element 0, MDM2 is 1 and CDK1 is
// 2 in the checks below.
const std::vector<std::string> kElements = {"TP53", "MDM2", "CDK1", "BAX", "ATM"};

// Loads a table that is expected to be accepted. A load error is recorded as a failure and an
// empty report returned, so the calling test carries on and may fail again on what follows.
CAttributeLoadReport LoadOk(CElementAttributes& attributes, const CAttributeFileChoice& choice,
                            std::vector<std::string> elements = kElements) {
    auto loaded = attributes.Load(choice, std::move(elements));
    if (auto* error = std::get_if<std::string>(&loaded)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<CAttributeLoadReport>(loaded);
}

// Writes a two-column table whose keys are g0, g1 and so on, the same names that Names() makes, so
// cell i ends up at element i. Cells are written as given: one that contains the delimiter has to
// bring its own quotes.
std::string Column(const std::string& header, const std::vector<std::string>& cells,
                   char delimiter = '\t') {
    std::string text = "gene" + std::string(1, delimiter) + header + "\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text.append("g")
            .append(std::to_string(i))
            .append(1, delimiter)
            .append(cells[i])
            .append("\n");
    }
    return text;
}

std::vector<std::string> Names(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(std::string("g").append(std::to_string(i)));
    }
    return names;
}

// The cases bracket the share of numbers a numeric column needs: 19 of 20 (95%) is enough and 18
// of 20 (90%) is not. Missing marks count neither as numbers nor against them, and a column of
// nothing else is not numeric.
TEST(ElementAttributes, TypesColumnsByTheShareOfNumbers) {
    auto repeated = [](std::size_t n, const std::string& cell) {
        return std::vector<std::string>(n, cell);
    };
    auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct TypeCase {
        const char* what;
        std::vector<std::string> cells;
        char delimiter;
        bool numeric;
        // Cells of a numeric column that are neither numbers nor missing marks, such as "low"
        // among 19 numbers. Text columns are expected to report 0.
        int unparsable;
        // Only as many leading rows as listed here are checked; text columns list none, as they
        // have no numbers to compare.
        std::vector<double> firstValues;  // NaN: missing
    };
    const double nan = std::nan("");
    // Infinities are expected to be missing, like NA. A decimal comma is read only where the
    // delimiter is not a comma and no cell uses a point: with "0.5" present, "1,5" is no number,
    // which leaves 1 of 2 and makes the column text.
    const std::vector<TypeCase> cases = {
        {"missing marks",
         {"1.5", "NA", "", "-", "nan", "Inf", "-INF", "+2"},
         '\t',
         true,
         0,
         {1.5, nan, nan, nan, nan, nan, nan, 2}},
        {"19 of 20 numbers", joined(repeated(19, "1e-3"), {"low"}), '\t', true, 1, {0.001}},
        {"18 of 20 numbers", joined(repeated(18, "1"), {"x", "y"}), '\t', false, 0, {}},
        {"decimal commas", {"0,5", "-1,25", "NA"}, ';', true, 0, {0.5, -1.25, nan}},
        {"a point keeps commas out", {"0.5", "1,5"}, ';', false, 0, {}},
        {"commas in a comma table are text", {"\"0,5\"", "\"1,5\""}, ',', false, 0, {}},
        {"only missing marks", {"NA", ""}, '\t', false, 0, {}},
    };
    CTempDir dir;
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.what);
        CElementAttributes attributes;
        // The same file is overwritten for each case and read into a fresh object, so no column
        // carries over. The empty key column name leaves the choice to Load, which takes "gene"
        // here.
        LoadOk(attributes, {dir.Write("t.csv", Column("v", c.cells, c.delimiter)), "", false},
               Names(c.cells.size()));
        ASSERT_EQ(attributes.ColumnCount(), 1);
        const CAttributeColumn& column = attributes.Column(0);
        EXPECT_EQ(column.IsNumeric(), c.numeric);
        EXPECT_EQ(column.unparsable, c.unparsable);
        for (std::size_t i = 0; i < c.firstValues.size(); ++i) {
            // NaN compares unequal even to itself, so a missing value is asked for through
            // HasValue.
            if (std::isnan(c.firstValues[i])) {
                EXPECT_FALSE(column.HasValue(i)) << i;
            } else {
                EXPECT_DOUBLE_EQ(column.values[i], c.firstValues[i]) << i;
            }
        }
    }
}

TEST(ElementAttributes, JoinsByKeyAndSaysWhatMatched) {
    CTempDir dir;
    // Respecting case, TP53 and the first MDM2 row match; tp53, XYZ and cdk1 are the 3 unmatched
    // rows and the second MDM2 row is the duplicate. The key is the second column, so columns on
    // both sides of it must be kept.
    const std::string path = dir.Write("de.csv",
                                       "id,gene,lfc,kind\n"
                                       "1,TP53,2.5,up\n"
                                       "2,tp53,9,down\n"
                                       "3,MDM2,-1,down\n"
                                       "4,MDM2,7,up\n"
                                       "5,XYZ,0,NA\n"
                                       "6,cdk1,0.5,up\n");
    CElementAttributes attributes;
    const CAttributeLoadReport report = LoadOk(attributes, {path, "gene", false});
    EXPECT_EQ(report.Message(),
              "2 of 5 elements have values; 3 rows match no element; 1 duplicate key (first "
              "kept)");
    ASSERT_EQ(attributes.ColumnCount(), 3);  // the id column is an attribute, the key is not
    EXPECT_EQ(attributes.Column(0).name, "id");
    const CAttributeColumn& lfc = attributes.Column(1);
    EXPECT_EQ(lfc.name, "lfc");
    EXPECT_EQ(lfc.values[0], 2.5);
    EXPECT_EQ(lfc.values[1], -1);  // the first MDM2 row
    EXPECT_FALSE(lfc.HasValue(2));

    CElementAttributes ignoringCase;
    // With case ignored, GENE finds the header "gene" and cdk1 reaches CDK1, making 3 elements.
    // The tp53 row now counts as a second duplicate, since TP53 already has its exact row, and
    // only XYZ stays unmatched.
    EXPECT_EQ(LoadOk(ignoringCase, {path, "GENE", true}).Message(),
              "3 of 5 elements have values; 1 row matches no element; 2 duplicate keys (first "
              "kept)");
    EXPECT_EQ(ignoringCase.Column(1).values[2], 0.5);
    EXPECT_EQ(ignoringCase.Column(1).values[0], 2.5);  // the exact TP53 row wins
}

// Fills the report by hand, so the wording is checked without a table: thousands separators,
// singular against plural ("1 value", "12 duplicate keys") and the order of the parts.
TEST(ElementAttributes, CountsThousandsAndValuesThatAreNoNumbers) {
    CAttributeLoadReport report;
    report.elementsWithValues = 15812;
    report.elementCount = 17697;
    report.unmatchedRows = 4001;
    report.duplicateKeys = 12;
    report.rowsToSeveralElements = 2;
    report.unparsable = {{"padj", 1}};
    EXPECT_EQ(report.Message(),
              "15,812 of 17,697 elements have values; 4,001 rows match no element; 12 duplicate "
              "keys (first kept); 2 rows match several elements by case; 1 value of padj not a "
              "number (left out)");
    // The sign must not count as a digit when the groups of three are formed.
    EXPECT_EQ(WithThousands(-1234567), "-1,234,567");
    EXPECT_EQ(WithThousands(999), "999");
}

TEST(ElementAttributes, FurtherTablesAddColumnsAndRenameClashes) {
    CTempDir dir;
    CElementAttributes attributes;
    LoadOk(attributes, {dir.Write("a.tsv", "gene\tlfc\tpadj\nTP53\t1\t0.01\n"), "", false});
    LoadOk(attributes, {dir.Write("b.tsv", "gene\tlfc\tage\nMDM2\t2\t40\n"), "", false});
    // Overwrites b.tsv with other content under the same name. Both "lfc" and "lfc (b.tsv)" are
    // taken by now, so the new column gets the number 2 in its suffix.
    LoadOk(attributes, {dir.Write("b.tsv", "gene\tlfc\nBAX\t3\n"), "", false});
    std::vector<std::string> names;
    for (int c = 0; c < attributes.ColumnCount(); ++c) {
        names.push_back(attributes.Column(c).name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"lfc", "padj", "lfc (b.tsv)", "age", "lfc (b.tsv 2)"}));
    EXPECT_EQ(attributes.Files().size(), 3u);

    // Joined again to other elements, every table keeps its columns.
    attributes.Rebind({"BAX", "MDM2"});
    // The only row of a.tsv is TP53, which is no longer an element, yet its two columns remain,
    // without values. Column positions therefore stay valid across a rebind.
    ASSERT_EQ(attributes.ColumnCount(), 5);
    // BAX has moved from position 3 to position 0, and its value must move with it.
    EXPECT_EQ(attributes.Column(4).values[0], 3);
    EXPECT_FALSE(attributes.Column(4).HasValue(1));
    EXPECT_EQ(attributes.Column(2).values[1], 2);
    EXPECT_EQ(attributes.ElementOf("MDM2"), 1);
}

// Starts from one successful load, then checks after each failure that columns, files and element
// names are still those of that load.
TEST(ElementAttributes, AFailedLoadChangesNothing) {
    CTempDir dir;
    CElementAttributes attributes;
    LoadOk(attributes, {dir.Write("a.tsv", "gene\tlfc\nTP53\t1\n"), "", false});
    struct FailCase {
        const char* what;
        CAttributeFileChoice choice;
        std::string message;
    };
    // The initialisers write all files before the first failing load. In the second case tp53
    // differs from TP53 only by case, which is why the message adds its hint; the header cases
    // fail because the first field of the first line is itself an element's name.
    const std::vector<FailCase> cases = {
        {"no such key column",
         {dir.Write("b.tsv", "gene\tlfc\nTP53\t1\n"), "symbol", false},
         "b.tsv has no column \"symbol\"; its columns are: gene, lfc"},
        {"no key names an element",
         {dir.Write("c.tsv", "gene\tlfc\ntp53\t1\nfoo\t2\n"), "", false},
         "c.tsv: no key in column \"gene\" names a loaded element (some do when case is "
         "ignored)"},
        {"ragged",
         {dir.Write("d.tsv", "gene\tlfc\nTP53\t1\t2\n"), "", false},
         "d.tsv line 2: 3 fields where the header has 2"},
        {"no header: the first line is an element's row",
         {dir.Write("e.tsv", "TP53\tup\nOTHER\tdown\n"), "", false},
         "e.tsv has no header line: its first line is the row of TP53, not column names"},
        {"no header, named by case",
         {dir.Write("f.csv", "other,0.5,up\ntp53,1,down\n"), "", true},
         "f.csv has no header line: its first line is the row of other, not column names"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Passes other elements than the first load did. Without that, the check of ElementNames
        // below could not tell whether a failed load had already replaced them.
        const auto loaded = attributes.Load(c.choice, {"TP53", "OTHER"});
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_EQ(std::get<std::string>(loaded), c.message);
        EXPECT_EQ(attributes.ColumnCount(), 1);
        EXPECT_EQ(attributes.Files().size(), 1u);
        EXPECT_EQ(attributes.ElementNames(), kElements);
    }
}

}  // namespace
