// The attribute options and commands of the batch front end: per-column fields, queries,
// which --attributes --key and --ignore-case apply to, and one line for each bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliRun.h"
#include "qt/SessionFile.h"
#include "support/TempDir.h"

namespace {

// A = {a1 a2 a3 s1 s2 s3}, B = {b1 b2 b3 s1 s2 s3}: columns A alone, B alone and both,
// with lfc 1 2 3, 4 5 6 and 7 8 9.
class AttributeCli : public ::testing::Test {
protected:
    void SetUp() override {
        a = dir.Write("A.txt", "a1\na2\na3\ns1\ns2\ns3\n");
        b = dir.Write("B.txt", "b1\nb2\nb3\ns1\ns2\ns3\n");
        table = dir.Write("de.csv",
                          "gene,lfc,kind\na1,1,x\na2,2,x\na3,3,y\nb1,4,y\nb2,5,y\nb3,6,NA\n"
                          "s1,7,x\ns2,8,x\ns3,9,x\nzz,0,x\n");
    }
    CliRun Run(std::vector<std::string> tail, std::vector<std::string> attributes = {}) {
        std::vector<std::string> args = {"--sets", a, b, "--order-columns", "name"};
        if (attributes.empty()) {
            attributes = {"--attributes", table};
        }
        args.insert(args.end(), attributes.begin(), attributes.end());
        args.insert(args.end(), tail.begin(), tail.end());
        return RunTavrinCli(args);
    }
    // The fields after the column's label, mode and sizes: what --attribute appends.
    static std::vector<std::string> AttributeFields(const std::string& out,
                                                    const std::string& label) {
        std::vector<std::string> fields;
        const std::size_t line = out.find("\t" + label + "\t");
        const std::string text = out.substr(line, out.find('\n', line) - line);
        std::size_t start = text.find("deviation=");
        for (std::size_t tab = text.find('\t', start); tab != std::string::npos;
             tab = text.find('\t', start)) {
            start = tab + 1;
            fields.push_back(text.substr(start, text.find('\t', start) - start));
        }
        return fields;
    }
    CTempDir dir;
    std::string a, b, table;
};

// Column {A, B} holds 7 8 9 against 1 ... 6: U = 18, sigma^2 = 18 / 12 * 10, z = 8.5 /
// sqrt(15), p = 2.818580e-02; A alone the same; B alone 4 5 6 sits in the middle (p = 1).
// BH over the three: 3 p / 2.
TEST_F(AttributeCli, ColumnsAppendTheAttributeFieldsOfEachColumn) {
    const CliRun run = Run({"columns", "--attribute", "lfc"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "tavrin-cli: de.csv: 9 of 9 elements have values; 1 row matches no "
              "element\n");
    EXPECT_EQ(AttributeFields(run.out, "s1"),
              (std::vector<std::string>{"n=3", "mean=8.000000", "median=8.000000", "q1=7.500000",
                                        "q3=8.500000", "p=2.818580e-02", "q=4.227870e-02",
                                        "median_difference=4.500000"}));
    EXPECT_EQ(AttributeFields(run.out, "a1")[5], "p=2.818580e-02");
    EXPECT_EQ(AttributeFields(run.out, "b1")[5], "p=1.000000e+00");
    EXPECT_EQ(AttributeFields(run.out, "b1")[7], "median_difference=0.000000");

    const CliRun kinds = Run({"columns", "--attribute", "kind"});
    ASSERT_EQ(kinds.status, 0) << kinds.err;
    EXPECT_EQ(AttributeFields(kinds.out, "b1"), (std::vector<std::string>{"n=2", "x=0", "y=2"}));

    // With B hidden, A's elements make one column, and B's are not the rest it is tested
    // against: there is no rest.
    const CliRun hidden = Run({"--hide", "B", "columns", "--attribute", "lfc"});
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    const std::vector<std::string> alone = AttributeFields(hidden.out, "a1");
    EXPECT_EQ(alone[0], "n=6");
    EXPECT_EQ(alone[5], "p=NA");
    EXPECT_EQ(alone[7], "median_difference=NA");

    // Counting inclusively changes the counts, not what is tested: A alone is still 1 2 3
    // against the six others.
    const CliRun inclusive = Run({"--count", "inclusive", "columns", "--attribute", "lfc"});
    ASSERT_EQ(inclusive.status, 0) << inclusive.err;
    EXPECT_EQ(AttributeFields(inclusive.out, "a1"), AttributeFields(run.out, "a1"));
    EXPECT_EQ(AttributeFields(inclusive.out, "a1")[0], "n=3");
}

TEST_F(AttributeCli, QueryPrintsTheMatchingElementsWithTheirSets) {
    const CliRun run = Run({"query", "lfc > 2 and not lfc >= 8 or kind == 'x' and lfc < 2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "a1\t{A}\na3\t{A}\nb1\t{B}\nb2\t{B}\nb3\t{B}\ns1\t{A}, {B}\n");
}

TEST_F(AttributeCli, RendersTheBandAndTheQuerySharesIntoTheFigure) {
    const std::string plain = dir.PathOf("plain.svg");
    const std::string banded = dir.PathOf("banded.svg");
    ASSERT_EQ(Run({"render", "matrix", "--out", plain}).status, 0);
    const CliRun run = Run({"render", "matrix", "--attribute", "lfc", "--out", banded},
                           {"--attributes", table, "--query", "lfc >= 8"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = ReadWholeFile(banded);
    // The band's title and the first query's orange (255, 140, 0) are in the drawing.
    EXPECT_NE(svg.find(">lfc<"), std::string::npos);
    EXPECT_NE(svg.find("#ff8c00"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(plain).find("#ff8c00"), std::string::npos);
}

// A labelled diagram writes each query's count among a region's elements before its count:
// of lfc 3 ... 7, A alone holds a3, B alone all three, both s1.
TEST_F(AttributeCli, DiagramRegionsCountTheQuerysElementsFirst) {
    const std::string figure = dir.PathOf("venn.svg");
    const CliRun run = Run({"render", "venn", "A", "B", "--out", figure},
                           {"--attributes", table, "--query", "lfc >= 3 and lfc <= 7"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = ReadWholeFile(figure);
    std::size_t oneOfThree = 0;
    for (std::size_t at = svg.find(">1 / 3<"); at != std::string::npos;
         at = svg.find(">1 / 3<", at + 1)) {
        ++oneOfThree;
    }
    EXPECT_EQ(oneOfThree, 2u);
    EXPECT_NE(svg.find(">3 / 3<"), std::string::npos);
}

// The queries' colours survive a round trip; a file without them (written before they were
// kept) opens with none, and colours that are not one "#rrggbb" per query are refused.
TEST(AttributeSession, QueryColoursSurviveARoundTrip) {
    CSession session;
    session.import.paths = {"/data/a.txt"};
    session.attributes.files = {{"/data/de.tsv", "", false}};
    session.attributes.queries = {"lfc > 1", "kind == \"up\""};
    session.attributes.queryColours = {Rgb(10, 20, 30), Rgb(255, 140, 0)};
    std::string error;
    const auto back = SessionFromJson(SessionToJson(session), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->attributes, session.attributes);

    QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(SessionToJson(session))).object();
    QJsonObject attributes = object["attributes"].toObject();
    const auto withColours = [&](const QJsonValue& colours) {
        QJsonObject changed = attributes;
        if (colours.isUndefined()) {
            changed.remove("queryColours");
        } else {
            changed["queryColours"] = colours;
        }
        QJsonObject file = object;
        file["attributes"] = changed;
        return QJsonDocument(file).toJson().toStdString();
    };
    const auto older = SessionFromJson(withColours(QJsonValue::Undefined), error);
    ASSERT_TRUE(older) << error;
    EXPECT_TRUE(older->attributes.queryColours.empty());
    for (const QJsonValue& damaged :
         {QJsonValue(QJsonArray{"#0a141e"}), QJsonValue(QJsonArray{"#0a141e", "orange"}),
          QJsonValue(QJsonArray{"#0a141e", 3}), QJsonValue("#0a141e")}) {
        EXPECT_FALSE(SessionFromJson(withColours(damaged), error));
        EXPECT_EQ(error,
                  "a damaged session: the queries' colours are not one \"#rrggbb\" per "
                  "query");
    }
}

TEST_F(AttributeCli, SessionsKeepTheTablesWithTheirKeysAndTheQueries) {
    const std::string second = dir.Write("ages.tsv", "id\tsymbol\tage\n1\tA1\t30\n");
    const std::string saved = dir.PathOf("s.tavrin");
    const CliRun save =
        Run({"save-session", saved}, {"--attributes", table, "--attributes", second, "--key",
                                      "symbol", "--ignore-case", "--query", "lfc >= 8"});
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_NE(ReadWholeFile(saved).find("\"queries\""), std::string::npos);

    const CliRun reopened = RunTavrinCli({"--session", saved, "query", "age == 30 or lfc > 8"});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(reopened.out, "a1\t{A}\ns3\t{A}, {B}\n");
    // The query of the session marks the figure as --query does.
    const std::string figure = dir.PathOf("f.svg");
    ASSERT_EQ(RunTavrinCli({"--session", saved, "render", "matrix", "--out", figure}).status, 0);
    EXPECT_NE(ReadWholeFile(figure).find("#ff8c00"), std::string::npos);

    // A table that is gone is named; the rest of the session loads.
    std::filesystem::remove(second);
    const CliRun gone = RunTavrinCli({"--session", saved, "query", "lfc > 8"});
    EXPECT_EQ(gone.status, 0) << gone.err;
    EXPECT_EQ(gone.out, "s3\t{A}, {B}\n");
    EXPECT_NE(gone.err.find(
                  "tavrin-cli: the session's attribute table is not loaded: cannot open " + second),
              std::string::npos)
        << gone.err;
}

// A alone holds 1 2 30 (median 2, mean 11), B alone 4 5 (b3 has none), both 7 8 9 and C
// alone no value at all: the orders by median and by mean differ, C comes last in both.
TEST_F(AttributeCli, OrdersColumnsByAnAttributesMedianOrMean) {
    const std::string skewed =
        dir.Write("skewed.csv",
                  "gene,lfc,kind\na1,1,x\na2,2,x\na3,30,y\nb1,4,y\nb2,5,y\nb3,NA,y\n"
                  "s1,7,x\ns2,8,x\ns3,9,x\n");
    const std::string c = dir.Write("C.txt", "c1\n");
    struct OrderCase {
        std::string order;
        std::vector<std::string> labels;
    };
    const std::vector<OrderCase> cases = {
        {"median:lfc", {"s1", "b1", "a1", "c1"}},
        {"mean:lfc", {"a1", "s1", "b1", "c1"}},
    };
    const auto labelsOf = [](const std::string& out) {
        std::vector<std::string> labels;
        for (std::size_t line = 0; line < out.size(); line = out.find('\n', line) + 1) {
            const std::size_t tab = out.find('\t', line);
            labels.push_back(out.substr(tab + 1, out.find('\t', tab + 1) - tab - 1));
        }
        return labels;
    };
    for (const OrderCase& oc : cases) {
        SCOPED_TRACE(oc.order);
        const CliRun run = RunTavrinCli(
            {"--sets", a, b, c, "--attributes", skewed, "--order-columns", oc.order, "columns"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(labelsOf(run.out), oc.labels);
    }
    // A session keeps the ordering with its attribute and applies it again: with C hidden,
    // the rebuild orders the others by their medians.
    const std::string saved = dir.PathOf("median.tavrin");
    ASSERT_EQ(RunTavrinCli({"--sets", a, b, c, "--attributes", skewed, "--order-columns",
                            "median:lfc", "save-session", saved})
                  .status,
              0);
    EXPECT_NE(ReadWholeFile(saved).find("\"median:lfc\""), std::string::npos);
    const CliRun reopened = RunTavrinCli({"--session", saved, "--hide", "C", "columns"});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    const std::vector<std::string> labels = labelsOf(reopened.out);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 3),
              (std::vector<std::string>{"s1", "b1", "a1"}));
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"median:kind", "tavrin-cli: --order-columns median: no numeric attribute named 'kind'"},
        {"mean:padj", "tavrin-cli: --order-columns mean: no numeric attribute named 'padj'"},
        {"median",
         "tavrin-cli: --order-columns takes hac, mst, name, membership, aggregation, "
         "size, degree, by-sets, deviation, median:NAME or mean:NAME, not 'median'"},
        {"category",
         "tavrin-cli: --order-columns takes hac, mst, name, membership, "
         "aggregation, size, degree, by-sets, deviation, median:NAME or mean:NAME, "
         "not 'category'"},
    };
    for (const auto& [order, message] : refused) {
        SCOPED_TRACE(order);
        const CliRun run = RunTavrinCli(
            {"--sets", a, b, "--attributes", skewed, "--order-columns", order, "sets"});
        EXPECT_EQ(run.status, 2);
        // After the line of what the table matched.
        const std::size_t second = run.err.find('\n') + 1;
        EXPECT_EQ(run.err.substr(second, run.err.find('\n', second) - second), message);
    }
}

// The element-list exports carry every attribute after the memberships, under a header;
// an element without a value leaves its cell empty.
TEST_F(AttributeCli, ElementListExportsCarryTheAttributeColumns) {
    const CliRun set = Run({"export-set", "B"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out,
              "element\tsets\tlfc\tkind\n"
              "s1\t{A}, {B}\t7\tx\ns2\t{A}, {B}\t8\tx\ns3\t{A}, {B}\t9\tx\n"
              "b1\t{B}\t4\ty\nb2\t{B}\t5\ty\nb3\t{B}\t6\t\n");
    const CliRun column = Run({"export-column", "1"});  // b1's, in name order
    ASSERT_EQ(column.status, 0) << column.err;
    EXPECT_EQ(column.out, "element\tsets\tlfc\tkind\nb1\t{B}\t4\ty\nb2\t{B}\t5\ty\nb3\t{B}\t6\t\n");
    // Without a table the exports stay as they were.
    const CliRun plain = RunTavrinCli({"--sets", a, b, "export-set", "A"});
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), "s1\t{A}, {B}");
}

TEST_F(AttributeCli, KeyAndIgnoreCaseApplyToTheTableBeforeThem) {
    const std::string second = dir.Write("ages.tsv", "id\tsymbol\tage\n1\tA1\t30\n2\tS1\t40\n");
    const CliRun run =
        Run({"query", "age >= 30 and lfc < 5"},
            {"--attributes", table, "--attributes", second, "--key", "symbol", "--ignore-case"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "a1\t{A}\n");
    EXPECT_NE(run.err.find("ages.tsv: 2 of 9 elements have values"), std::string::npos) << run.err;
}

TEST_F(AttributeCli, BadInputGivesOneLineAndStatusTwo) {
    struct BadCase {
        const char* what;
        std::vector<std::string> tail;
        std::vector<std::string> attributes;
        std::string lastLine;
    };
    const std::string ragged = dir.Write("ragged.csv", "gene,lfc\na1,1\na2\n");
    // A gzip member cut short: the header of a compressed "a\n" and half its data.
    const std::string cut = dir.Write(
        "cut.csv.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x4b\xe4", 12));
    const auto file = [this](const std::string& name, const std::string& bytes) {
        return std::vector<std::string>{"--attributes", dir.Write(name, bytes)};
    };
    const std::vector<BadCase> cases = {
        {"damaged gzip",
         {"columns"},
         {"--attributes", cut},
         "tavrin-cli: " + cut + " is damaged: unexpected end of compressed data"},
        {"no header line",
         {"columns"},
         file("nohead.csv", "a1,1,x\na2,2,y\n"),
         "tavrin-cli: nohead.csv has no header line: its first line is the row of a1, not "
         "column names"},
        {"a header only",
         {"columns"},
         file("head.tsv", "gene\tlfc\r\n"),
         "tavrin-cli: head.tsv holds its header line only, no rows"},
        {"empty", {"columns"}, file("empty.csv", ""), "tavrin-cli: empty.csv is empty"},
        {"binary",
         {"columns"},
         file("de.xlsx", std::string("PK\x03\x04xl/workbook", 16)),
         "tavrin-cli: de.xlsx looks like an Excel workbook; save it as tab-delimited text or "
         "CSV"},
        {"no key names an element",
         {"columns"},
         file("other.csv", "gene,lfc\nq1,1\n"),
         "tavrin-cli: other.csv: no key in column \"gene\" names a loaded element"},
        {"a bad second table after a good one",
         {"columns"},
         {"--attributes", table, "--attributes", ragged},
         "tavrin-cli: ragged.csv line 3: 1 field where the header has 2"},
        {"missing table",
         {"columns"},
         {"--attributes", dir.PathOf("none.csv")},
         "tavrin-cli: cannot open " + dir.PathOf("none.csv")},
        {"ragged row",
         {"columns"},
         {"--attributes", ragged},
         "tavrin-cli: ragged.csv line 3: 1 field where the header has 2"},
        {"no such key",
         {"columns"},
         {"--attributes", table, "--key", "symbol"},
         "tavrin-cli: de.csv has no column \"symbol\"; its columns are: gene, lfc, kind"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = Run(c.tail, c.attributes);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
        EXPECT_EQ(last, c.lastLine + "\n");
    }
    const CliRun stray = RunTavrinCli({"--sets", a, "--key", "gene", "sets"});
    EXPECT_EQ(stray.status, 2);
    EXPECT_NE(stray.err.find("--key names the key column of the --attributes before it"),
              std::string::npos);
}

}  // namespace
