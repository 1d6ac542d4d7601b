// Damaged and hostile files: refused with one message naming the file, before anything
// changes, and read in memory that follows their distinct content.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/import/GeneSetCollection.h"
#include "core/import/Importer.h"
#include "core/import/LineReader.h"
#include "core/import/ListFile.h"
#include "core/import/SetFile.h"
#include "support/TempDir.h"

namespace {

// Compresses in a single deflate call. That works because the buffer is sized by deflateBound,
// which needs the initialized stream to know the worst case for these settings; the string is cut
// to the real length afterwards.
std::string Gzipped(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper. The damage cases rely on that layout.
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Lines(int count, const std::string& prefix = "g") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += prefix + std::to_string(i) + "\n";
    }
    return text;
}

// Counts from the end, so 1 is the last byte; fromEnd must lie between 1 and the size. A gzip file
// ends with four bytes of CRC-32 and four of length, so 6 hits the check sum and 2 the length. The
// string is taken by value, so the caller's good copy stays intact.
std::string Flipped(std::string bytes, std::size_t fromEnd) {
    bytes[bytes.size() - fromEnd] ^= 1;
    return bytes;
}

class DamagedInputTest : public ::testing::Test {
protected:
    CTempDir dir;
    // The importer is built from the workspace and the steps, so both must be declared before it:
    // members are initialized in declaration order.
    CWorkspace workspace{3u};
    CImportSteps steps;
    CImporter importer{workspace, steps};
};

}  // namespace

TEST_F(DamagedInputTest, DamagedGzipIsRefusedByEveryReaderAndLoadsNothing) {
    const std::string good = Gzipped(Lines(20000));
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // Ten bytes are just the fixed gzip header, with no data after it. With three bytes cut from
    // the trailer all the content is still there, yet the file counts as incomplete. In the last
    // case a whole member comes first, and its names must not be returned as a success.
    const std::vector<Case> cases = {
        {"cut in half", good.substr(0, good.size() / 2), "unexpected end of compressed data"},
        {"header only", good.substr(0, 10), "unexpected end of compressed data"},
        {"trailer cut off", good.substr(0, good.size() - 3), "unexpected end of compressed data"},
        {"check sum flipped", Flipped(good, 6), "its check sum does not match its content"},
        {"length flipped", Flipped(good, 2), "its length does not match its content"},
        {"second member cut", good + good.substr(0, good.size() / 2),
         "unexpected end of compressed data"},
    };
    const std::string kept = dir.Write("kept.txt", "TP53\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Write("genes.txt.gz", c.bytes);
        const std::string message = path + " is damaged: " + c.reason;
        std::vector<std::string> names;
        CInputNotes notes;
        EXPECT_FALSE(ReadSetFile(path, names, &notes));
        EXPECT_EQ(notes.error, message);
        EXPECT_FALSE(ReadListFile(path, &notes));
        EXPECT_EQ(notes.error, message);
        const std::string gmt = dir.Write("c.gmt.gz", c.bytes);
        std::string failed;
        std::string error;
        EXPECT_FALSE(CGeneSetCollection::ReadAll({gmt}, failed, &error));
        EXPECT_EQ(error, gmt + " is damaged: " + c.reason);

        // Gives every case an earlier import to preserve. Each round replaces the set of the round
        // before, which is why the count below is 1 and does not grow.
        importer.ImportSetFiles({kept});
        // The undamaged file stands first in the list, and the import is still refused as a whole.
        const CImportResult result = importer.ImportSetFiles({kept, path});
        EXPECT_EQ(result.status, CImportResult::Status::kRefused);
        EXPECT_EQ(result.message, message);
        ASSERT_EQ(workspace.collection.GetCount(), 1);  // the earlier import stays
        EXPECT_EQ(workspace.collection.GetSet(0)->name, "kept");
    }
    // Two whole members are one file.
    std::vector<std::string> names;
    // Gzip members written one after another decompress to one text: 20000 names from the first
    // and "extra" from the second.
    ASSERT_TRUE(ReadSetFile(dir.Write("two.txt.gz", good + Gzipped("extra\n")), names));
    EXPECT_EQ(names.size(), 20001u);
    EXPECT_EQ(names.back(), "extra");
}

TEST_F(DamagedInputTest, OverlongLinesAndReadErrorsAreRefused) {
    // One byte over the limit, the shortest line that must be refused.
    std::string line(kMaxLineBytes + 1, 'x');
    const std::string longFile = dir.Write("long.txt", "a\n" + line + "\nb\n");
    // Clearing alone would keep the capacity, so the shrink asks for the memory back before the
    // file is read.
    line.clear();
    line.shrink_to_fit();
    std::vector<std::string> names;
    CInputNotes notes;
    EXPECT_FALSE(ReadSetFile(longFile, names, &notes));
    EXPECT_EQ(notes.error,
              longFile + " has a line longer than 64 MiB, which is not a list of names");

    // A file that opens but cannot be read: the process's own memory at address 0.
    if (std::filesystem::exists("/proc/self/mem")) {
        EXPECT_FALSE(ReadSetFile("/proc/self/mem", names, &notes));
        EXPECT_EQ(notes.error, "/proc/self/mem cannot be read: Input/output error");
        const CImportResult result = importer.ImportSetFiles({"/proc/self/mem"});
        EXPECT_EQ(result.status, CImportResult::Status::kRefused);
    }
}

TEST_F(DamagedInputTest, FilesBeyond128AreToldAsLeftOut) {
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        paths.push_back(dir.Write("s" + std::to_string(i) + ".txt", "g\n"));
    }
    // Each file makes one set, although all hold the same name, so 200 - 128 = 72 are left out.
    // With a single remark, the summary is the same text.
    const CImportResult result = importer.ImportSetFiles(paths);
    EXPECT_EQ(workspace.collection.GetCount(), 128);
    EXPECT_EQ(result.Remarks(),
              (std::vector<std::string>{"72 of 200 files left out: at most 128 sets"}));
    EXPECT_EQ(result.Summary(), "72 of 200 files left out: at most 128 sets");
}

TEST_F(DamagedInputTest, RepeatsAndEncodingsAreToldPerFileAndForTheImport) {
    const CImportResult result =
        importer.ImportSetFiles({dir.Write("x.txt", "a\nb\na\na\n"),
                                 dir.Write("y.txt", "caf\xE9\nb\n"), dir.Write("z.txt", "a\n")});
    // x.txt has four lines and two distinct names, hence two repeats merged. Remarks name the file
    // and follow the import order; z.txt has nothing to tell and gets none. The summary adds up by
    // kind and counts files instead.
    EXPECT_EQ(result.Remarks(),
              (std::vector<std::string>{"x.txt: 2 repeated entries merged",
                                        "y.txt: not UTF-8, read as Windows-1252"}));
    EXPECT_EQ(result.Summary(),
              "2 repeated entries merged in 1 file; 1 file not UTF-8, read as Windows-1252");
    EXPECT_EQ(workspace.collection.GetSet(0)->GetElementCount(), 2);
}

// Memory follows the distinct names: 200 MB of one short line, expanded from a 200 KB file,
// read under a limit of 512 MB of address space. The limit would hold no sanitizer's shadow
// memory, so the case runs only in a build without one.
TEST_F(DamagedInputTest, RepeatedLinesOfADecompressionBombTakeNoMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
#else
    std::string bomb;
    for (int i = 0; i < 40 * 1000 * 1000; ++i) {
        bomb += "TP53\n";
    }
    // The second member puts another name after the 40 million repeats, so the result shows that
    // the reader went on to the very end.
    const std::string path = dir.Write("bomb.txt.gz", Gzipped(bomb) + Gzipped("MDM2\n"));
    // The child inherits the parent's address space, so the 200 MB text must be released before
    // the fork or it could count against the limit.
    bomb.clear();
    bomb.shrink_to_fit();
    // The limit applies to a whole process and could not be raised again without privileges once
    // the hard limit is lowered. A child takes it, and the test process keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{512u << 20, 512u << 20};
        setrlimit(RLIMIT_AS, &limit);
        std::vector<std::string> names;
        CInputNotes notes;
        const bool read = ReadSetFile(path, names, &notes);
        // The child reports through its exit code, since a failed expectation there would not
        // reach the parent's results. _exit skips exit handlers and destructors that belong to the
        // parent's run. The first TP53 is the name itself, so the merged repeats are one fewer
        // than the lines.
        _exit(read && names == std::vector<std::string>{"TP53", "MDM2"} &&
                      notes.mergedRepeats == 40 * 1000 * 1000 - 1
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal, as after an uncaught allocation failure, does not count as
    // exited and fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}
