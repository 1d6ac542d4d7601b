// Large and odd files at sizes a test can afford; the full-size figures (time and peak
// memory) come from bench_hostile_files.
#include <gtest/gtest.h>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ModelInvariants.h"
#include "core/import/Importer.h"
#include "support/TempDir.h"

namespace {

class HostileFileTest : public ::testing::Test {
protected:
    const CSet& Set(int k) const { return *workspace.collection.GetSet(k); }

    CTempDir dir;
    CWorkspace workspace{5u};
    CImportSteps steps;
    CImporter importer{workspace, steps};
};

}  // namespace

TEST_F(HostileFileTest, NamesOf100000BytesSurviveEveryFormatIntact) {
    const std::string a(100000, 'a');
    // Byte 0xFF is no UTF-8: its files are read as Windows-1252, where it is U+00FF.
    const std::string b = std::string(99999, 'b') + "\xC3\xBF";
    const std::string bRaw = std::string(99999, 'b') + "\xff";
    const std::string aLonger = a + "x";  // shares a 100,000-byte prefix with a
    const std::string first = dir.Write("long1.txt", a + "\n\"" + bRaw + "\"\tignored\n");
    const std::string second = dir.Write("long2.txt", bRaw + "\n" + aLonger + "\n");
    importer.ImportSetFiles({first, second});
    ASSERT_EQ(FindInvariantViolation(workspace, false), "");
    // Open puts the shared name first in both sets.
    EXPECT_EQ(Set(0).elements, (std::vector<std::string>{b, a}));
    EXPECT_EQ(Set(0).membershipCount, (std::vector<std::uint8_t>{2, 1}));
    EXPECT_EQ(Set(1).elements, (std::vector<std::string>{b, aLonger}));
    EXPECT_EQ(Set(1).membershipCount, (std::vector<std::uint8_t>{2, 1}));

    importer.ImportListFile(dir.Write("long.list", a + "\t" + bRaw + "\n" + aLonger + "\n"));
    ASSERT_EQ(workspace.collection.GetCount(), 1);
    EXPECT_EQ(Set(0).name, b);
    EXPECT_EQ(Set(0).elements, (std::vector<std::string>{a, aLonger}));

    const std::string run = dir.Write("long.dat", "h\nh\n" + bRaw + "\t" + a + "\n");
    importer.ImportClusterings(run, run);
    ASSERT_EQ(FindInvariantViolation(workspace, true), "");
    ASSERT_EQ(workspace.collection.GetCount(), 2);
    EXPECT_EQ(Set(1).name, b);
    EXPECT_EQ(Set(1).membershipCount, (std::vector<std::uint8_t>{2}));
}

TEST_F(HostileFileTest, OneNameRepeatedCountsOnce) {
    std::string copies;
    for (int i = 0; i < 100000; ++i)
        copies += "TP53\n";
    const auto result = importer.ImportSetFiles(
        {dir.Write("copies.txt", copies), dir.Write("one.txt", "TP53\nMDM2\n")});
    ASSERT_EQ(result.setsAdded, 2);
    ASSERT_EQ(FindInvariantViolation(workspace, false), "");
    ASSERT_EQ(Set(0).GetElementCount(), 1);
    EXPECT_EQ(result.notes[0].mergedRepeats, 99999);
    EXPECT_EQ(Set(0).membershipCount.front(), 2);
    EXPECT_EQ(Set(1).membershipCount, (std::vector<std::uint8_t>{2, 1}));
}

TEST_F(HostileFileTest, ManyDistinctNamesAcrossFiles) {
    std::string all;
    std::string everySecond;
    for (int i = 0; i < 200000; ++i) {
        const std::string name = "ENSG" + std::to_string(10000000 + i);
        all += name + "\t0.5\n";
        if (i % 2 == 0)
            everySecond += name + "\n";
    }
    importer.ImportSetFiles({dir.Write("all.txt", all), dir.Write("half.txt", everySecond)});
    ASSERT_EQ(FindInvariantViolation(workspace, false), "");
    ASSERT_EQ(Set(0).GetElementCount(), 200000);
    ASSERT_EQ(Set(1).GetElementCount(), 100000);
    // The shared half comes first, in file order, then the rest.
    const auto& counts = Set(0).membershipCount;
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 2), 100000);
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()));
    EXPECT_EQ(Set(0).elements[1], "ENSG10000002");
}

// A named pipe with no writer must count as a file that cannot be opened, not block the
// import until someone writes to it.
TEST_F(HostileFileTest, NamedPipeIsRefusedWithoutWaiting) {
    const std::string fifo = dir.PathOf("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::promise<CImportResult> done;
    std::future<CImportResult> result = done.get_future();
    std::thread reader([&] { done.set_value(importer.ImportSetFiles({fifo})); });
    const bool finished = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // Give the blocked open a writer, so that the thread can end and the test fail.
        close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    }
    reader.join();
    ASSERT_TRUE(finished) << "opening a named pipe blocked";
    EXPECT_EQ(result.get().setsAdded, 1);
    EXPECT_EQ(Set(0).GetElementCount(), 0);
    EXPECT_EQ(Set(0).name, "");
}
