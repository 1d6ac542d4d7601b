/*
 * Checks how the two Kestrix reports are loaded and joined into sets. The category summary fills a
 * list of records, the gene report fills a multimap from category id to gene names, and SelectSets
 * filters the records and looks up their genes by id. Both reports must therefore spell ids the
 * same way, which is why the numeric ids of the summary are turned into the GO form. The filter
 * tests fill the two tables directly, without files.
 */
#include "core/import/KestrixTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Builds a full line of nine columns: id, gene count, three further counts fixed at 1, 2 and 3,
// three p-values and the name. The p-values are passed as text so that a test controls exactly
// what is parsed.
std::string SummaryLine(int go, int genes, const char* p1, const char* p2, const char* p3,
                        const std::string& name) {
    return std::to_string(go) + "\t" + std::to_string(genes) + "\t1\t2\t3\t" + p1 + "\t" + p2 +
           "\t" + p3 + "\t" + name + "\n";
}

std::vector<std::string> Names(const std::vector<CKestrixSet>& sets) {
    std::vector<std::string> names;
    for (const auto& kept : sets)
        names.push_back(kept.set.name);
    return names;
}

}  // namespace

TEST(KestrixTables, ReadsSummaryRecordsWithCarriedOverFields) {
    CTempDir dir;
    const std::string path = dir.Write(
        "s.se",
        "GO id\tcount\n" + SummaryLine(8150, 30, "0.2", "0.01", "0.5", "biological process") +
            "7049\t12\n" + "\"GO:0006915\"\t40\t1\t2\t3\t0.1\t0.1\t0.1\tapoptosis\textra\n");
    CKestrixTables tables;
    tables.categories.push_back({});  // emptied by the load
    ASSERT_TRUE(tables.LoadCategorySummary(path));
    ASSERT_EQ(tables.categories.size(), 4u);
    // A header line is a record like any other: id 0, zero counts.
    EXPECT_EQ(tables.categories[0].goId, "GO:0000000");
    EXPECT_EQ(tables.categories[0].geneCount, 0);
    const CategoryRecord& first = tables.categories[1];
    EXPECT_EQ(first.goId, "GO:0008150");
    EXPECT_EQ(first.geneCount, 30);
    EXPECT_EQ(first.otherCount3, 3);
    EXPECT_FLOAT_EQ(first.pValue2, 0.01f);
    EXPECT_EQ(first.categoryName, "biological process");
    // A short line keeps the previous line's values for its missing fields.
    const CategoryRecord& shortLine = tables.categories[2];
    EXPECT_EQ(shortLine.goId, "GO:0007049");
    EXPECT_EQ(shortLine.geneCount, 12);
    EXPECT_EQ(shortLine.otherCount1, 1);
    // The line has only two columns, so this 0.5 comes from the line for 8150 above it.
    EXPECT_FLOAT_EQ(shortLine.pValue3, 0.5f);
    EXPECT_EQ(shortLine.categoryName, "biological process");
    // A text id in column 1 reads as 0.
    EXPECT_EQ(tables.categories[3].goId, "GO:0000000");
}

TEST(KestrixTables, ReadsGeneEntriesWithDirections) {
    CTempDir dir;
    // The first line is dropped even though it looks like a proper entry, hence the gene named
    // DISCARDED.
    const std::string path = dir.Write("g.gce",
                                       "GO:0007049\tprobe\tDISCARDED\tover\n"
                                       "GO:0007049\tp1\tCDK1\tover\n"
                                       "GO:0007049\tp2\tCDK2\tOVER\n"
                                       "GO:0006915\tp3\tBAX\tunder\n"
                                       "GO:0006915\n"
                                       "GO:0007049\tp4\tTP53\tdown\n"
                                       "GO:0007049\tp5\tMYC\n");
    CKestrixTables tables;
    ASSERT_TRUE(tables.LoadGeneCategories(path));
    std::vector<std::string> cellCycle;
    // A multimap keeps equal keys in the order of insertion, so the genes come out in file order
    // even with another category's lines in between.
    auto [first, last] = tables.geneCategories.equal_range("GO:0007049");
    for (auto it = first; it != last; ++it)
        cellCycle.push_back(it->second);
    // "down" is marked _D just like "under". MYC's line has a gene but no direction, so it gets no
    // suffix and does not take over the one from the line above.
    EXPECT_EQ(cellCycle, (std::vector<std::string>{"CDK1_U", "CDK2_U", "TP53_D", "MYC"}));
    std::vector<std::string> apoptosis;
    auto [a, b] = tables.geneCategories.equal_range("GO:0006915");
    for (auto it = a; it != b; ++it)
        apoptosis.push_back(it->second);
    // A line without a gene column repeats the previous entry, suffix included.
    EXPECT_EQ(apoptosis, (std::vector<std::string>{"BAX_D", "BAX_D"}));
}

TEST(KestrixTables, FilterComparesSinglePrecisionPValues) {
    CKestrixTables tables;
    auto record = [](const char* id, int genes, float p1, float p2, float p3) {
        CategoryRecord r;
        r.goId = id;
        r.categoryName = std::string("name of ") + id;
        r.geneCount = genes;
        r.pValue1 = p1;
        r.pValue2 = p2;
        r.pValue3 = p3;
        return r;
    };
    // A record passes with at least 30 genes and one p-value within the limit. The p-values are
    // floats but the limit is a double: 0.05f is about 0.0500000007, so GO:3 is rejected at a
    // limit of 0.05.
    tables.categories = {
        record("GO:1", 30, 0.2f, 0.01f, 0.5f),    // passes on pValue2
        record("GO:2", 29, 0.01f, 0.01f, 0.01f),  // too few genes
        record("GO:3", 40, 0.05f, 0.05f, 0.05f),  // 0.05f lies above the double 0.05
        record("GO:4", 40, 0.9f, 0.9f, 0.049f),   // passes on pValue3
        record("GO:5", 40, 0.01f, 0.9f, 0.9f),    // passes, but has no genes
    };
    // GO:5 is left out on purpose: it passes the filter but has no genes, and so must give no set.
    for (const char* id : {"GO:1", "GO:2", "GO:3", "GO:4"}) {
        tables.geneCategories.emplace(id, std::string("gene_") + id);
    }
    const auto sets = tables.SelectSets(30, 0.05);
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"name of GO:1", "name of GO:4"}));
    EXPECT_EQ(sets[1].goId, "GO:4");
    EXPECT_EQ(sets[1].set.elements, (std::vector<std::string>{"gene_GO:4"}));
}

TEST(KestrixTables, OnlyTheFirst128KeptRecordsCount) {
    CKestrixTables tables;
    for (int i = 0; i < 200; ++i) {
        CategoryRecord r;
        r.goId = "GO:" + std::to_string(i);
        r.categoryName = "c" + std::to_string(i);
        r.geneCount = 50;
        r.pValue1 = 0.001f;
        tables.categories.push_back(r);
        // Kept records without genes still count towards the 128.
        if (i % 2 == 0)
            tables.geneCategories.emplace(r.goId, "g" + std::to_string(i));
    }
    const auto sets = tables.SelectSets(30, 0.05);
    // The limit is applied before the genes are looked up. Records 0 to 127 are kept, only the 64
    // even ones have genes, and the last of those is 126. Counting finished sets instead would
    // give 100.
    EXPECT_EQ(sets.size(), 64u);
    EXPECT_EQ(sets.back().set.name, "c126");
}
