// Hostile and malformed input: every reader must take it without crashing or hanging,
// and behave as it does for any other file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/import/ClusteringResult.h"
#include "core/import/GeneSetCollection.h"
#include "core/import/Importer.h"
#include "core/import/KestrixTables.h"
#include "core/import/ListFile.h"
#include "core/import/SetFile.h"
#include "support/TempDir.h"

namespace {

// The seed fixes the content, and the standard specifies the sequence of mt19937, so a failure on
// these bytes repeats from run to run.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct HostileFile {
    const char* what;
    std::string bytes;
};

// The NUL case passes its length, 11, because a string built from the literal alone would end at
// the first NUL. The invalid UTF-8 case mixes bytes that cannot start a character, a lead byte
// without its continuation (C3 28) and an encoded surrogate (ED A0 80).
std::vector<HostileFile> HostileFiles() {
    return {
        {"empty", ""},
        {"binary", RandomBytes(64 * 1024, 1)},
        {"NUL bytes", std::string("a\0b\n\0\n\0\0\tx\n", 11)},
        {"invalid UTF-8", "\xff\xfe\tA\n\xc3\x28\t\xa0\xa1\n\xed\xa0\x80\n"},
        {"CR LF", "h1\r\nh2\r\ng1\tA\r\ng2\tB\r\n"},
        {"lone CRs", "a\rb\rc\r"},
        {"tabs and quotes only", "\t\t\n\"\"\t\"\"\n\"\n"},
        {"no final newline", "x\ty\tz"},
    };
}

// Every reader and every import on the same bytes.
void ReadEverything(const std::string& path) {
    std::vector<std::string> names;
    // Malformed content is not a failure: each reader must report success even for the empty file.
    // A false result is reserved here for files that cannot be opened, as FilesThatCannotBeOpened
    // shows.
    EXPECT_TRUE(ReadSetFile(path, names));
    EXPECT_TRUE(ReadListFile(path).has_value());
    CKestrixTables tables;
    EXPECT_TRUE(tables.LoadCategorySummary(path));
    EXPECT_TRUE(tables.LoadGeneCategories(path));
    (void)tables.SelectSets(0, 1.0);
    CClusteringResult clustering;
    EXPECT_TRUE(clustering.Read(path));

    CWorkspace workspace(1u);
    CImportSteps steps;
    CImporter importer(workspace, steps);
    // The same path twice gives two sets with equal content, so each name that is read belongs to
    // more than one set. The imports below then run on the same workspace, each starting from what
    // the one before it left.
    importer.ImportSetFiles({path, path});
    importer.ImportListFile(path);
    importer.ImportKestrix(tables, path, path, 0, 1.0);
    importer.ImportClusterings(path, path);
    // The check runs once, on the state after the last import. It holds the per-element data to
    // three rules: one membership entry per element, a stored count equal to the number of bits
    // set, and the bit of the owning set present.
    for (int k = 0; k < workspace.collection.GetCount(); ++k) {
        const CSet& set = *workspace.collection.GetSet(k);
        // The loop below indexes membership by element position, so a length mismatch has to end
        // the helper here. Only ReadEverything returns; the caller goes on to its next file.
        ASSERT_EQ(set.membership.size(), set.elements.size());
        for (std::size_t j = 0; j < set.elements.size(); ++j) {
            EXPECT_EQ(set.membership[j].Count(), set.membershipCount[j]);
            EXPECT_TRUE(set.membership[j].Test(set.index));
        }
    }
}

}  // namespace

TEST(BadInput, EveryReaderTakesHostileBytes) {
    CTempDir dir;
    for (const HostileFile& file : HostileFiles()) {
        // Adds the case's label to failures reported inside ReadEverything, whose own messages do
        // not tell which bytes were read.
        SCOPED_TRACE(file.what);
        ReadEverything(dir.Write("hostile", file.bytes));
    }
}

// Files as spreadsheets and other systems write them: every reader takes their text as
// UTF-8 without a byte-order mark, line ends or control characters.
TEST(BadInput, TextAsOtherSystemsWriteIt) {
    struct Case {
        // Each case pairs raw bytes with the names expected in UTF-8. The file name matters too:
        // the .csv cases expect fields to end at commas, except inside quotes.
        const char* what;
        const char* fileName;
        std::string bytes;
        std::vector<std::string> names;
        // Expected to be true for the whole file as soon as one sequence in it is not valid UTF-8,
        // not just for the line that holds it.
        bool windows1252;
    };
    // In the Windows-1252 case the second line, C3 A9, would be a valid é, but the lone 80 on the
    // third line switches the entire file: C3 becomes Ã, A9 becomes © and 80 becomes €. Control
    // characters turn into U+FFFD (EF BF BD) one for one, so C2 85 gives a single replacement and
    // does not end the line. Literals are split after some escapes because a hex escape swallows
    // every hex digit that follows: \x01 and b would otherwise form one escape.
    const std::vector<Case> cases = {
        {"byte-order mark",
         "bom.txt",
         "\xEF\xBB\xBF"
         "a\nb\n",
         {"a", "b"},
         false},
        {"byte-order mark before quoted CSV",
         "bom.csv",
         "\xEF\xBB\xBF\"x\",1\r\n\"y, z\",2\r\n",
         {"x", "y, z"},
         false},
        {"CR only", "cr.txt", "A\rB\rC\r", {"A", "B", "C"}, false},
        {"CR only, CSV", "cr.csv", "id,v\rA,1\r\"B,b\",2", {"id", "A", "B,b"}, false},
        {"mixed line ends", "mixed.txt", "A\r\nB\rC\nD", {"A", "B", "C", "D"}, false},
        {"UTF-8 kept",
         "utf8.txt",
         "Gr\xC3\xBC\xC3\x9F"
         "e\n\xE2\x82\xAC\n",
         {"Gr\xC3\xBC\xC3\x9F"
          "e",
          "\xE2\x82\xAC"},
         false},
        {"Latin-1", "latin1.txt", "caf\xE9\nna\xEFve\n", {"caf\xC3\xA9", "na\xC3\xAFve"}, true},
        {"Windows-1252 after valid lines",
         "cp1252.txt",
         "x\n\xC3\xA9\n\x80uro\n",
         {"x", "\xC3\x83\xC2\xA9",
          "\xE2\x82\xAC"
          "uro"},
         true},
        {"control characters",
         "ctl.txt",
         std::string("a\x01"
                     "b\nc\0d\ne\x7F\n",
                     11),
         {"a\xEF\xBF\xBD"
          "b",
          "c\xEF\xBF\xBD"
          "d",
          "e\xEF\xBF\xBD"},
         false},
        {"C1 control in UTF-8", "c1.txt", "x\xC2\x85y\n", {"x\xEF\xBF\xBDy"}, false},
        {"vertical tab and form feed are white space", "vt.txt", "a\v\n\fb\n", {"a", "b"}, false},
    };
    CTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        CInputNotes notes;
        ASSERT_TRUE(ReadSetFile(dir.Write(c.fileName, c.bytes), names, &notes));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(notes.readAsWindows1252, c.windows1252);
    }
}

TEST(BadInput, CollectionsAndListsFollowTheSameTextRules) {
    CTempDir dir;
    // Both lines end in a lone CR, and the C4 in the second name makes the file Windows-1252, so
    // that byte becomes Ä (C3 84). The byte-order mark must still be dropped, or the first name
    // would not equal SET_A.
    const auto gmt = CGeneSetCollection::Read(
        dir.Write("bom.gmt", "\xEF\xBB\xBFSET_A\td\tA\tB\rSET_\xC4\td\tC\r"));
    ASSERT_TRUE(gmt);
    ASSERT_EQ(gmt->sets.size(), 2u);
    EXPECT_EQ(gmt->sets[0].name, "SET_A");
    EXPECT_EQ(gmt->sets[1].name, "SET_\xC3\x84");
    EXPECT_TRUE(gmt->notes.at(0).readAsWindows1252);

    // Each line is an element, then its set. Three lines name one set, and the second g1 merges
    // into the first, which leaves g1 and g2 in order of first appearance.
    const auto list = ReadListFile(dir.Write("l.txt", "\xEF\xBB\xBFg1\tS\rg2\tS\rg1\tS\r"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().name, "S");
    EXPECT_EQ(list->front().elements, (std::vector<std::string>{"g1", "g2"}));
}

TEST(BadInput, FiftyMegabyteLineIsOneElement) {
    CTempDir dir;
    // 50 MiB stays below the 64 MiB line limit that DamagedInputTest checks, so this line has to
    // be accepted. The tab after it ends the name, and "second" is ignored.
    const std::string line(50u * 1024 * 1024, 'g');
    const std::string path = dir.Write("long.txt", line + "\tsecond\nshort\n");
    std::vector<std::string> names;
    ASSERT_TRUE(ReadSetFile(path, names));
    ASSERT_EQ(names.size(), 2u);
    // Compares lengths rather than text, so a failure does not print 50 MB.
    EXPECT_EQ(names[0].size(), line.size());
    EXPECT_EQ(names[1], "short");
}

TEST(BadInput, FilesThatCannotBeOpened) {
    CTempDir dir;
    std::filesystem::create_symlink(dir.PathOf("nowhere"), dir.PathOf("dangling"));
    // Four ways to fail without any special rights: no such file, a directory, a link whose target
    // does not exist, and an empty path.
    std::vector<std::string> unopenable = {dir.PathOf("missing"), dir.Path(),
                                           dir.PathOf("dangling"), ""};
    if (geteuid() != 0) {  // root reads files whatever their mode
        const std::string locked = dir.Write("locked", "x\n");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        unopenable.push_back(locked);
    }
    for (const std::string& path : unopenable) {
        SCOPED_TRACE(path);
        std::vector<std::string> names;
        EXPECT_FALSE(ReadSetFile(path, names));
        EXPECT_FALSE(ReadListFile(path).has_value());
        CKestrixTables tables;
        EXPECT_FALSE(tables.LoadCategorySummary(path));
        EXPECT_FALSE(tables.LoadGeneCategories(path));
        EXPECT_FALSE(CClusteringResult().Read(path));
        CWorkspace workspace(1u);
        // Unlike the readers, adding a set from an unopenable file succeeds and gives an empty set
        // in the first place.
        EXPECT_TRUE(workspace.collection.AddSetFromFile(path));
        EXPECT_EQ(workspace.collection.GetSet(0)->GetElementCount(), 0);
    }
}

TEST(BadInput, ListNamingMoreThan128Sets) {
    CTempDir dir;
    std::string content;
    // 1000 lines name 1000 different sets but only 50 different elements, so the limit that is hit
    // is the one on sets: 128 are added and 1000 - 128 = 872 refused.
    for (int i = 0; i < 1000; ++i)
        content += "g" + std::to_string(i % 50) + "\tset" + std::to_string(i) + "\n";
    CWorkspace workspace(1u);
    CImportSteps steps;
    const auto result = CImporter(workspace, steps).ImportListFile(dir.Write("l.txt", content));
    EXPECT_EQ(result.setsAdded, 128);
    EXPECT_EQ(result.setsRefused, 872);
    EXPECT_EQ(workspace.collection.GetCount(), 128);
}
