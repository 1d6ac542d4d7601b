/*
 * Runs the importer on small files written to a temporary folder and checks each import from three
 * sides: the returned result, the sets left in the workspace, and the sequence of step calls. The
 * importer reports to a recorder that turns each call into a short word, so one vector comparison
 * covers both which steps ran and their order. Workspace, recorder and importer live in the
 * fixture and are shared by all imports of one test. A test that imports more than once therefore
 * clears the recorded calls before it checks the next sequence.
 */
#include "core/import/Importer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Records the window-side steps as short words, in call order.
class RecordingSteps : public CImportSteps {
public:
    void StartOfImport() override { calls.push_back("start"); }
    void FreshStart() override { calls.push_back("fresh"); }
    // Index, title and the firstSet flag go into one string, so set 0 titled A is recorded as
    // "first 0 A" and the next set as "tab 1 B".
    void SetAdded(int setIndex, const std::string& tabTitle, bool firstSet) override {
        calls.push_back((firstSet ? "first " : "tab ") + std::to_string(setIndex) + " " + tabTitle);
    }
    void RelayoutOverview() override { calls.push_back("relayout"); }
    void EndOfImport() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// Returns the names in collection order, so one comparison checks the number of sets and their
// positions together.
std::vector<std::string> SetNames(const CWorkspace& workspace) {
    std::vector<std::string> names;
    for (int k = 0; k < workspace.collection.GetCount(); ++k) {
        names.push_back(workspace.collection.GetSet(k)->name);
    }
    return names;
}

// GoogleTest builds a new fixture for each test, so no sets or calls carry over from one test to
// another. The importer is declared last because members are initialised in declaration order and
// it is built from the workspace and the steps.
class ImporterTest : public ::testing::Test {
protected:
    CTempDir dir;
    CWorkspace workspace{7u};
    RecordingSteps steps;
    CImporter importer{workspace, steps};
};

}  // namespace

// A file that cannot be read in the middle of the list does not stop the import: it still takes
// index 1 with an empty name, and the status stays kLoaded.
TEST_F(ImporterTest, SetFilesKeepTheirOrderAndTitleTabsWithPaths) {
    const std::string a = dir.Write("up.genes.txt", "x\ny\n");
    const std::string b = dir.Write("down.txt", "y\nz\n");
    // Set to another value first, so that the kNone expected below shows the import itself resets
    // the mode.
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    const auto result = importer.ImportSetFiles({a, dir.PathOf("missing.txt"), b});
    EXPECT_EQ(result.status, CImportResult::Status::kLoaded);
    EXPECT_EQ(result.setsAdded, 3);
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kNone);
    EXPECT_EQ(SetNames(workspace), (std::vector<std::string>{"up", "", "down"}));
    EXPECT_EQ(workspace.collection.CountVisible(), 3);
    // This path begins with "fresh", with no "start" before it. The tab title is the full path,
    // while the set name is cut at the first dot: up.genes.txt gives the set "up".
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"fresh", "first 0 " + a,
                                                     "tab 1 " + dir.PathOf("missing.txt"),
                                                     "tab 2 " + b, "relayout", "end"}));
    // Set 2 holds y and z. y is also in up.genes.txt, so its count is 2; z is only here, so 1. A
    // set counts itself.
    EXPECT_EQ(workspace.collection.GetSet(2)->membershipCount, (std::vector<std::uint8_t>{2, 1}));
}

// The overview sorts every set by membership count after each further file; the import
// must leave the element order that this sequence of stable sorts gives.
TEST_F(ImporterTest, SetFileElementOrderIsThatOfASortAfterEachFile) {
    // A fixed seed, so that a failure comes back on the next run; it is printed with it.
    constexpr unsigned seed = 2027;
    std::mt19937 random(seed);
    for (int round = 0; round < 40; ++round) {
        const int setCount = std::uniform_int_distribution<int>(2, 12)(random);
        std::vector<std::string> paths;
        // The reference collection, built by the slow sequence itself: add one set, then sort all
        // sets present so far.
        CSetCollection literal(1);
        for (int i = 0; i < setCount; ++i) {
            std::vector<std::string> names;
            const int size = std::uniform_int_distribution<int>(1, 15)(random);
            std::string content;
            for (int e = 0; e < size; ++e) {
                const std::string name = "g" + std::to_string(random() % 12);
                // The file keeps its repeats while the reference list takes each name once, at its
                // first position, which is how the reader merges them.
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(name);  // a repeat in the file is merged when read
                }
                content += name + "\n";
            }
            paths.push_back(dir.Write("s" + std::to_string(i) + ".txt", content));
            literal.AddSetFromList("s", names);
            // Starts with the second file, since with one set every count is 1 and a stable sort
            // would move nothing. One final sort is no substitute: with files {p, q}, {q}, {p},
            // set 0 becomes q, p after the second file, and the tie at 2 after the third keeps it
            // so, whereas a single sort at the end would give p, q.
            for (int k = 0; i > 0 && k <= i; ++k) {
                CSet& set = *literal.GetSet(k);
                std::vector<int> order(set.elements.size());
                std::iota(order.begin(), order.end(), 0);
                std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                    return set.membershipCount[a] > set.membershipCount[b];
                });
                // Applied only after the sort has finished, because the comparison looks up the
                // counts by the old positions.
                set.PermuteElements(order);
            }
        }
        // All rounds import into the same workspace. The comparison from index 0 holds only if
        // each import first drops the sets of the round before.
        importer.ImportSetFiles(paths);
        for (int k = 0; k < setCount; ++k) {
            const CSet& imported = *workspace.collection.GetSet(k);
            const CSet& expected = *literal.GetSet(k);
            ASSERT_EQ(imported.elements, expected.elements)
                << "seed " << seed << " round " << round << " set " << k;
            ASSERT_EQ(imported.membership, expected.membership) << "seed " << seed;
        }
    }
}

// The same path given 129 times makes 129 separate sets; equal paths are not merged. The
// collection takes 128 and the last one is refused without failing the import.
TEST_F(ImporterTest, SetFilesBeyond128GetNoTab) {
    const std::string path = dir.Write("s.txt", "g\n");
    const auto result = importer.ImportSetFiles(std::vector<std::string>(129, path));
    EXPECT_EQ(result.setsAdded, 128);
    EXPECT_EQ(result.setsRefused, 1);
    EXPECT_EQ(workspace.collection.GetCount(), 128);
    // A rfind from position 0 is a prefix test. Set 0 is recorded with "first", which leaves 127
    // of the 128 sets under "tab".
    EXPECT_EQ(std::count_if(steps.calls.begin(), steps.calls.end(),
                            [](const std::string& c) { return c.rfind("tab ", 0) == 0; }),
              127);
}

TEST_F(ImporterTest, ListFileEntersSetsInHashOrderAndCanFail) {
    // An old set is put in first, so that the count of 0 after the failed read shows the
    // collection was emptied.
    workspace.collection.AddSetFromList("old", {"o"});
    const auto failed = importer.ImportListFile(dir.PathOf("missing.txt"));
    EXPECT_EQ(failed.status, CImportResult::Status::kCannotRead);
    EXPECT_EQ(workspace.collection.GetCount(), 0);  // emptied before the read
    // A failed read ends after "fresh": neither "relayout" nor "end" follows, unlike the blank
    // file below.
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"start", "fresh"}));

    steps.calls.clear();
    const auto result = importer.ImportListFile(dir.Write("l.txt", "g1\tA\ng2\tB\ng3\tA\n"));
    EXPECT_EQ(result.setsAdded, 2);
    // Hash order: the keys 65 and 66 modulo 17 give buckets 14 and 15, so A comes before B.
    EXPECT_EQ(SetNames(workspace), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(workspace.collection.GetSet(0)->elements, (std::vector<std::string>{"g1", "g3"}));
    // Tabs are titled with the set names here, not with a path.
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"start", "fresh", "first 0 A", "tab 1 B",
                                                     "relayout", "end"}));

    // A file of blank lines gives an empty collection and still ends the import.
    steps.calls.clear();
    EXPECT_EQ(importer.ImportListFile(dir.Write("blank.txt", "\n\n")).setsAdded, 0);
    EXPECT_EQ(steps.calls.back(), "end");
}

// With the limits 30 and 0.05, 7049 passes by its 48 and the 0.001 in its sixth field, and 6915 by
// its 41 and the 0.01 in its eighth. 6096 has only 10 and is dropped in spite of its 0.001.
TEST_F(ImporterTest, KestrixTitlesTabZeroWithTheIdAndStopsOnUnreadableReports) {
    const std::string summary = dir.Write("k.se",
                                          "7049\t48\t0\t0\t0\t0.001\t0.2\t0.3\tcell cycle\n"
                                          "6096\t10\t0\t0\t0\t0.001\t0.2\t0.3\tglycolysis\n"
                                          "6915\t41\t0\t0\t0\t0.3\t0.2\t0.01\tapoptosis\n");
    const std::string genes = dir.Write("k.gce",
                                        "header\n"
                                        "GO:0007049\tp\tCDK1\tover\n"
                                        "GO:0006915\tp\tBAX\tunder\n"
                                        "GO:0007049\tp\tTP53\tUnder\n");
    workspace.collection.AddSetFromList("old", {"o"});
    CKestrixTables tables;
    // Here a failed read leaves the old collection and the tables as they were, in contrast to the
    // list file import, which empties the collection before it reads.
    auto result = importer.ImportKestrix(tables, summary, dir.PathOf("missing.gce"), 30, 0.05);
    EXPECT_EQ(result.status, CImportResult::Status::kCannotRead);
    EXPECT_TRUE(tables.categories.empty());
    EXPECT_EQ(SetNames(workspace), (std::vector<std::string>{"old"}));  // kept

    steps.calls.clear();
    result = importer.ImportKestrix(tables, summary, genes, 30, 0.05);
    EXPECT_EQ(result.status, CImportResult::Status::kLoaded);
    EXPECT_EQ(SetNames(workspace), (std::vector<std::string>{"cell cycle", "apoptosis"}));
    // The summary's bare 7049 is matched with GO:0007049 in the gene file. The last column becomes
    // a suffix, "over" giving _U and "Under" _D.
    EXPECT_EQ(workspace.collection.GetSet(0)->elements,
              (std::vector<std::string>{"CDK1_U", "TP53_D"}));
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"start", "fresh", "first 0 GO:0007049",
                                                     "tab 1 apoptosis", "relayout", "end"}));

    steps.calls.clear();
    // None of 48, 10 and 41 reaches 100. Both reports are readable, so the import gets as far as
    // emptying the collection and then stops without "relayout" or "end".
    result = importer.ImportKestrix(tables, summary, genes, 100, 0.05);
    EXPECT_EQ(result.status, CImportResult::Status::kNothingToLoad);
    EXPECT_EQ(workspace.collection.GetCount(), 0);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"start", "fresh"}));
}

// The two h lines at the top give no cluster. The clusters of a file come out sorted by name, not
// in line order: run1.dat names 2 first, yet set 0 is "1".
TEST_F(ImporterTest, ClusteringsAreLabelledWithFileTitles) {
    const std::string first = dir.Write("run1.dat", "h\nh\n2\tg1\n1\tg2\n2\tg3\n");
    const std::string second = dir.Write("run2.txt", "h\nh\nb\tg1\na\tg2\na\tg3\n");
    const auto result = importer.ImportClusterings(first, second);
    EXPECT_EQ(result.status, CImportResult::Status::kLoaded);
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kClusterings);
    EXPECT_EQ(SetNames(workspace), (std::vector<std::string>{"1", "2", "a", "b"}));
    EXPECT_EQ(workspace.collection.labels,
              (std::vector<std::string>{"run1", "run1", "run2", "run2"}));
    EXPECT_EQ(workspace.collection.GetSet(3)->membershipCount,
              (std::vector<std::uint8_t>{2}));  // g1 is in cluster 2 of run1 and b of run2
    EXPECT_EQ(steps.calls.front(), "fresh");
    EXPECT_EQ(steps.calls[1], "first 0 1");
}

// Both failures return the same status, so only the collection tells which file was at fault: one
// cluster left after the second file failed, none after the first.
TEST_F(ImporterTest, ClusteringFailures) {
    const std::string good = dir.Write("run1.dat", "h\nh\nc\tg\n");
    // The second file unreadable: the first file's clusters stay.
    auto result = importer.ImportClusterings(good, dir.PathOf("missing.dat"));
    EXPECT_EQ(result.status, CImportResult::Status::kCannotRead);
    EXPECT_EQ(SetNames(workspace), (std::vector<std::string>{"c"}));
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kClusterings);
    // The first file unreadable: the collection is empty.
    result = importer.ImportClusterings(dir.PathOf("missing.dat"), good);
    EXPECT_EQ(result.status, CImportResult::Status::kCannotRead);
    EXPECT_EQ(workspace.collection.GetCount(), 0);
    // An empty first file: the second file's first cluster takes tab 0.
    steps.calls.clear();
    result = importer.ImportClusterings(dir.Write("empty.dat", "h\nh\n"), good);
    EXPECT_EQ(result.setsAdded, 1);
    // Index 1, because "fresh" is call 0.
    EXPECT_EQ(steps.calls[1], "first 0 c");
}

// Each reading of the file offers 100 clusters, c100 to c199. The first fills 100 places and the
// second the remaining 28, so 200 - 128 = 72 are refused. A refused set must not leave a label
// behind, as labels run parallel to the sets.
TEST_F(ImporterTest, ClusteringsBeyond128SetsGetNoTab) {
    std::string content = "h\nh\n";
    for (int i = 0; i < 100; ++i)
        content += "c" + std::to_string(100 + i) + "\tg\n";
    const std::string path = dir.Write("many.dat", content);
    const auto result = importer.ImportClusterings(path, path);
    EXPECT_EQ(result.setsAdded, 128);
    EXPECT_EQ(result.setsRefused, 72);
    EXPECT_EQ(workspace.collection.labels.size(), 128u);
}
