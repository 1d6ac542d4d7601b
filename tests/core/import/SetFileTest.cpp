#include "core/import/SetFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

TEST(SetFile, ReadsFirstFieldOfEveryNonBlankLine) {
    CTempDir dir;
    const std::string path =
        dir.Write("genes.txt", "p\n\n\"q\"\tx\n  r  \n\t\tz\n\"\"\na,b,c\np\r\nlast");
    std::vector<std::string> names;
    ASSERT_TRUE(ReadSetFile(path, names));
    // The second p is merged into the first.
    EXPECT_EQ(names, (std::vector<std::string>{"p", "q", "r", "z", "", "a,b,c", "last"}));
}

TEST(SetFile, CommaSeparatedFilesKeepTheirFirstColumn) {
    struct Case {
        const char* what;
        const char* fileName;
        std::string bytes;
        std::vector<std::string> names;
    };
    // The extension alone does not decide the separator: once tabs.csv counts as tab-separated,
    // the comma in its second line is part of the name "B,z". A line break inside a quoted name
    // comes back as one space.
    const std::vector<Case> cases = {
        {"header is an element",
         "deseq.csv",
         "\"\",\"baseMean\",\"log2FoldChange\"\r\n\"TP53\",12.5,1.2\r\nMDM2,3,4\r\n",
         {"", "TP53", "MDM2"}},
        {"quoted comma and doubled quotes",
         "q.csv",
         "\"a,b\",1\n\"say \"\"hi\"\"\",2\n  \" padded \" ,3\n",
         {"a,b", "say \"hi\"", "padded"}},
        {"quoted line break",
         "nl.csv",
         "id,v\n\"two\nlines\",x\nnext,y\n",
         {"id", "two lines", "next"}},
        {"line break in a later field", "later.csv", "A,\"note,\n\nmore\"\nB,z\n", {"A", "B"}},
        {"stray quote in an unquoted field", "stray.csv", "5\" disk,x\nB,y\n", {"5\" disk", "B"}},
        {"blank lines between records", "blank.csv", "\nA,1\n\n  \nB,2\n", {"A", "B"}},
        {"upper-case extension", "UP.CSV", "A,1\nB,2\n", {"A", "B"}},
        {"tab-separated .csv", "tabs.csv", "A\tx,y\nB,z\n", {"A", "B,z"}},
        {"commas in a .txt", "commas.txt", "A,1\nB,2\n", {"A,1", "B,2"}},
    };
    CTempDir dir;
    for (const Case& c : cases) {
        std::vector<std::string> names;
        ASSERT_TRUE(ReadSetFile(dir.Write(c.fileName, c.bytes), names));
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST(SetFile, UnopenableFileLeavesNamesAlone) {
    CTempDir dir;
    // A name already present shows that a failed read neither clears the list nor adds to it.
    std::vector<std::string> names = {"kept"};
    EXPECT_FALSE(ReadSetFile(dir.PathOf("missing.txt"), names));
    EXPECT_FALSE(ReadSetFile(dir.Path(), names));  // a folder is no set file
    EXPECT_EQ(names, (std::vector<std::string>{"kept"}));
}

TEST(SetFile, NamesComeFromTheBaseNameUpToItsFirstDot) {
    struct Case {
        const char* path;
        const char* setName;
        const char* title;
    };
    // The set name stops at the first dot of the base name, the title at the last one. A dot that
    // opens the base name leaves the set name empty but the title whole.
    const std::vector<Case> cases = {
        {"C:\\data\\up.genes.txt", "up", "up.genes"},
        {"C:\\data\\genes", "genes", "genes"},
        {"D:\\x\\set.old.txt", "set", "set.old"},
        {"/home/me/run1.dat", "run1", "run1"},
        {"mixed/dir\\file.txt", "file", "file"},
        {"plain.txt", "plain", "plain"},
        {"/data/.hidden", "", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetNameFromPath(c.path), c.setName) << c.path;
        EXPECT_EQ(FileTitleFromPath(c.path), c.title) << c.path;
    }
}

// A pattern of 15 bytes repeated over many of the reader's blocks. Block sizes are powers of
// two, prime to 15, so the ends of 15 blocks in a row fall on each of the pattern's bytes:
// between a CR and its LF, on a blank line, inside a name and a field.
TEST(SetFile, LinesAcrossReadBlocksComeWhole) {
    const std::string pattern = "a\nbb\r\n \nccc\tv\r\n";
    ASSERT_EQ(pattern.size(), 15u);
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 280000; ++i) {
        text += pattern;
    }
    expected = {"a", "bb", "ccc"};  // each name once, however often it repeats
    text += "last";
    expected.push_back("last");
    CTempDir dir;
    std::vector<std::string> names;
    ASSERT_TRUE(ReadSetFile(dir.Write("blocks.txt", text), names));
    EXPECT_EQ(names, expected);
}
