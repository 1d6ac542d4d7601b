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
    EXPECT_EQ(names, (std::vector<std::string>{"p", "q", "r", "z", "", "a,b,c", "p", "last"}));
}

TEST(SetFile, UnopenableFileLeavesNamesAlone) {
    CTempDir dir;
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
