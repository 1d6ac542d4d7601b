/*
 * Checks the path of gene sets from a collection file into a workspace. Read turns a GMT or GMX
 * file into a list of sets, or into nothing when the file cannot be opened. Pick and PickNames
 * narrow that list to indices, and ImportGeneSets loads the sets at such indices. The indices are
 * positions in the list of sets, so that list must stay as it is between picking and importing.
 * The picking and import tests fill the list by hand and so do not depend on the parsers.
 */
#include "core/import/GeneSetCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/import/Importer.h"
#include "core/model/Workspace.h"
#include "support/TempDir.h"

namespace {

using Names = std::vector<std::string>;

Names NamesOf(const CGeneSetCollection& collection) {
    Names names;
    for (const CGeneSet& set : collection.sets)
        names.push_back(set.name);
    return names;
}

}  // namespace

TEST(GeneSetCollection, GmtKeepsColumnsByPosition) {
    CTempDir dir;
    // An empty description must not make the first gene the description; blank gene
    // fields and a trailing tab are skipped, repeats kept, CR LF removed, quotes trimmed.
    const std::string path = dir.Write("c2.gmt",
                                       "APOPTOSIS\thttp://x/apoptosis\tBAX\t\tBCL2\tBAX\t\r\n"
                                       "\n"
                                       "NO_DESCRIPTION\t\tTP53\r\n"
                                       "ONLY_NAME\tsome text\r\n"
                                       "\"QUOTED\"\t desc \t\"MDM2\" \r\n"
                                       "\tnameless\tA\n");
    const auto collection = CGeneSetCollection::Read(path);
    ASSERT_TRUE(collection);
    EXPECT_EQ(NamesOf(*collection), (Names{"APOPTOSIS", "NO_DESCRIPTION", "QUOTED"}));
    EXPECT_EQ(collection->sets[0].description, "http://x/apoptosis");
    EXPECT_EQ(collection->sets[0].genes, (Names{"BAX", "BCL2"}));
    // BAX stands twice on the line: the second is merged into the first and counted here.
    EXPECT_EQ(collection->sets[0].mergedRepeats, 1);
    // Two tabs in a row mean an empty description. The field keeps its place, so TP53 is still
    // read as a gene.
    EXPECT_EQ(collection->sets[1].description, "");
    EXPECT_EQ(collection->sets[1].genes, (Names{"TP53"}));
    EXPECT_EQ(collection->sets[2].description, "desc");
    EXPECT_EQ(collection->sets[2].genes, (Names{"MDM2"}));
    EXPECT_EQ(collection->skippedSets, 2);  // the set without genes, the one without a name
}

// Here a set is a column: the first row holds names, the second descriptions, the rest genes. The
// upper-case extension has to be recognized as well.
TEST(GeneSetCollection, GmxReadsSetsByColumn) {
    CTempDir dir;
    const std::string path = dir.Write("sets.GMX",
                                       "UP\tDOWN\tEMPTY\tSHORT\t\n"
                                       "na\tdown genes\t\tna\n"
                                       "A\tB\t\tC\n"
                                       "\n"
                                       "D\t\t\t\n"
                                       "E\tF\n");
    const auto collection = CGeneSetCollection::Read(path);
    ASSERT_TRUE(collection);
    EXPECT_EQ(NamesOf(*collection), (Names{"UP", "DOWN", "SHORT"}));
    // The blank line and the empty cells add nothing, so the column yields A, D and E without
    // gaps.
    EXPECT_EQ(collection->sets[0].genes, (Names{"A", "D", "E"}));
    EXPECT_EQ(collection->sets[1].description, "down genes");
    EXPECT_EQ(collection->sets[1].genes, (Names{"B", "F"}));
    // The last row has just two fields, so it ends before this column; a short row leaves the
    // columns to its right unchanged.
    EXPECT_EQ(collection->sets[2].genes, (Names{"C"}));
    EXPECT_EQ(collection->skippedSets, 1);  // EMPTY; the trailing tab's column is no set

    // Without any description the second line is only tabs; the genes below stay genes.
    const auto undescribed = CGeneSetCollection::Read(dir.Write("bare.gmx", "X\tY\n\t\nA\tB\n"));
    ASSERT_TRUE(undescribed);
    // The names are asserted before the indexing below, which needs two sets.
    ASSERT_EQ(NamesOf(*undescribed), (Names{"X", "Y"}));
    EXPECT_EQ(undescribed->sets[0].genes, (Names{"A"}));
    EXPECT_EQ(undescribed->sets[1].genes, (Names{"B"}));
}

TEST(GeneSetCollection, UnopenableFileGivesNothing) {
    CTempDir dir;
    EXPECT_FALSE(CGeneSetCollection::Read(dir.PathOf("missing.gmt")));
    EXPECT_FALSE(CGeneSetCollection::Read(dir.Path()));
}

TEST(GeneSetCollection, PickByPatternAndSizeUpToTheLimit) {
    CGeneSetCollection collection;
    // Names(5, "g") is five copies of one gene. Their number is what the size bounds see, which
    // gives sizes 5, 50, 20, 200 and 30.
    collection.sets = {{"HALLMARK_APOPTOSIS", "", Names(5, "g")},
                       {"KEGG_APOPTOSIS", "", Names(50, "g")},
                       {"hallmark_hypoxia", "", Names(20, "g")},
                       {"REACTOME_CELL_CYCLE", "", Names(200, "g")},
                       {"HALLMARK_P53", "", Names(30, "g")}};
    struct Case {
        Names patterns;
        int minSize, maxSize, limit;
        std::vector<int> picked;
        // Counts the sets that passed the filters but did not fit the limit. Sets dropped by
        // pattern or size are not included.
        int leftOut;
    };
    // No patterns means every name passes; with several, matching one is enough. Bounds 10 to 50
    // keep sizes 50, 20 and 30 and report nothing left out, while a limit of 2 keeps the first two
    // of five and reports 3. Picks come in collection order, whatever the order of the patterns.
    const std::vector<Case> cases = {
        {{}, 0, INT_MAX, 128, {0, 1, 2, 3, 4}, 0},
        {{"HALLMARK_*"}, 0, INT_MAX, 128, {0, 2, 4}, 0},  // case-insensitive
        {{"*apoptosis", "*CYCLE"}, 0, INT_MAX, 128, {0, 1, 3}, 0},
        {{"hallmark_?53"}, 0, INT_MAX, 128, {4}, 0},
        {{"[hk]*"}, 0, INT_MAX, 128, {0, 1, 2, 4}, 0},
        {{}, 10, 50, 128, {1, 2, 4}, 0},  // both bounds inclusive
        {{}, 0, INT_MAX, 2, {0, 1}, 3},
        {{"HALLMARK"}, 0, INT_MAX, 128, {}, 0},  // a pattern matches whole names
    };
    for (const Case& c : cases) {
        const CGeneSetPick pick = collection.Pick({c.patterns, c.minSize, c.maxSize}, c.limit);
        EXPECT_EQ(pick.indices, c.picked) << ::testing::PrintToString(c.patterns) << c.minSize;
        EXPECT_EQ(pick.leftOut, c.leftOut);
    }
    Names missing;
    // The names are asked for as 4, unknown, 1, but the indices come back ascending. The unknown
    // name goes to the missing list and does not spoil the rest.
    EXPECT_EQ(collection.PickNames({"HALLMARK_P53", "GONE", "KEGG_APOPTOSIS"}, missing).indices,
              (std::vector<int>{1, 4}));
    EXPECT_EQ(missing, (Names{"GONE"}));
}

TEST(GeneSetCollection, ImportLoadsPickedSetsInFileOrderWithDescriptions) {
    CGeneSetCollection collection;
    collection.sets = {{"A", "first", {"x", "y"}}, {"B", "second", {"y"}}, {"C", "third", {"z"}}};
    CWorkspace workspace(1u);
    CImportSteps steps;
    // Indices 0 and 2 leave out B, so C becomes the second set in the workspace: positions there
    // differ from those in the collection.
    const CImportResult result = CImporter(workspace, steps).ImportGeneSets(collection, {0, 2});
    EXPECT_EQ(result.setsAdded, 2);
    ASSERT_EQ(workspace.collection.GetCount(), 2);
    EXPECT_EQ(workspace.collection.GetSet(0)->name, "A");
    EXPECT_EQ(workspace.collection.GetSet(1)->name, "C");
    EXPECT_EQ(workspace.collection.GetSet(1)->description, "third");
    EXPECT_EQ(workspace.collection.CountVisible(), 2);
    // The description moves with its set when the sets are reordered.
    workspace.collection.ReseatSets({1, 0});
    // After the swap the first set is the one that was second, C, and its description must have
    // come with it.
    EXPECT_EQ(workspace.collection.GetSet(0)->description, "third");
}
