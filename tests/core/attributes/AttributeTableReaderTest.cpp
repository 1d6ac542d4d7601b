// Reading attribute tables as users' files come: delimiters, quoting, encodings, line ends,
// compression, and one clear message for each kind of bad input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/attributes/AttributeTableReader.h"
#include "support/TempDir.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Writes tables as raw bytes into a temporary directory, reads them back with ReadDelimitedTable
// and checks the result, which is either a table or a message. Good input goes through ReadOk,
// which turns a message into a test failure; bad input is checked directly for its message. The
// gzip tests build their input with WriteGzip and then cut or alter the compressed bytes. A last
// test damages a quoted CSV at random and accepts either outcome, as long as the table is even or
// the message is not empty.
std::string WriteGzip(const CTempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.PathOf(name);
    gzFile file = gzopen(path.c_str(), "wb");
    // gzwrite returns the count of uncompressed bytes it took, or 0 on an error, so it is compared
    // with the input's size.
    EXPECT_EQ(gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())),
              static_cast<int>(bytes.size()));
    // Closing writes out what zlib still buffers and the gzip trailer, so the path can be read
    // only after this.
    gzclose(file);
    return path;
}

// Gives an empty table after a recorded failure instead of stopping, so a loop over cases goes on
// to the next one.
CDelimitedTable ReadOk(const std::string& path) {
    auto read = ReadDelimitedTable(path);
    if (auto* error = std::get_if<std::string>(&read)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<CDelimitedTable>(read);
}

struct TableCase {
    const char* what;
    std::string bytes;
    char delimiter;
    std::vector<std::string> header;
    Rows rows;
};

TEST(AttributeTableReader, ReadsEveryDelimiterQuotingAndLineEnd) {
    // The delimiter is judged outside quotes: "a;b",c,d has two commas and no semicolon that
    // counts. Blank lines are skipped but empty cells are kept, and "0,5" stays text in a
    // semicolon table. In the Windows-1252 case the bytes EF and 80 are not valid UTF-8 where they
    // stand and come out as the UTF-8 for ï and €.
    const std::vector<TableCase> cases = {
        {"tabs keep empty cells",
         "gene\tlfc\tpadj\nA\t1.5\t\n\nB\t\t0.01\n",
         '\t',
         {"gene", "lfc", "padj"},
         {{"A", "1.5", ""}, {"B", "", "0.01"}}},
        {"comma with quoting",
         "\"\",\"baseMean\",\"note\"\n\"MDM2, iso 2\",95,\"say \"\"hi\"\"\"\n",
         ',',
         {"", "baseMean", "note"},
         {{"MDM2, iso 2", "95", "say \"hi\""}}},
        {"quoted line break is a space",
         "g,note\nA,\"two\nlines\"\nB,x\n",
         ',',
         {"g", "note"},
         {{"A", "two lines"}, {"B", "x"}}},
        {"semicolons", "g;v\nA;0,5\n", ';', {"g", "v"}, {{"A", "0,5"}}},
        {"most frequent outside quotes wins",
         "\"a;b\",c,d\nx,y,z\n",
         ',',
         {"a;b", "c", "d"},
         {{"x", "y", "z"}}},
        {"byte-order mark and CRLF",
         "\xEF\xBB\xBFgene\tv\r\nA\t1\r\n",
         '\t',
         {"gene", "v"},
         {{"A", "1"}}},
        {"lone CR line ends", "gene,v\rA,1\rB,2\r", ',', {"gene", "v"}, {{"A", "1"}, {"B", "2"}}},
        {"Windows-1252",
         "gene\tnote\nA\tna\xefve \x80\n",
         '\t',
         {"gene", "note"},
         {{"A", "na\xC3\xAFve \xE2\x82\xAC"}}},
        {"no final line end, blank lines before the header",
         "\n\n g \t v \nA\t1",
         '\t',
         {"g", "v"},
         {{"A", "1"}}},
    };
    CTempDir dir;
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tab and semicolon cases use the .csv name too, so the delimiter has to come from the
        // content and not from the extension.
        const CDelimitedTable table = ReadOk(dir.Write("t.csv", c.bytes));
        EXPECT_EQ(table.delimiter, c.delimiter);
        EXPECT_EQ(table.header, c.header);
        EXPECT_EQ(table.rows, c.rows);
    }
}

TEST(AttributeTableReader, ReadsGzipCompressedTables) {
    CTempDir dir;
    const CDelimitedTable table = ReadOk(WriteGzip(dir, "de.csv.gz", "gene,lfc\nA,1\nB,-2\n"));
    EXPECT_EQ(table.rows, (Rows{{"A", "1"}, {"B", "-2"}}));

    // A cut stream loads nothing, rather than the rows before the cut.
    std::string rows = "gene,lfc\n";
    // This many rows make the compressed stream long enough that its first half still decodes to
    // many good rows, which a careless reader would return.
    for (int i = 0; i < 20000; ++i) {
        rows += "G" + std::to_string(i) + "," + std::to_string(i % 7) + "\n";
    }
    // These are the compressed bytes, held in memory before the next line writes the cut stream
    // under the same name.
    const std::string whole = ReadWholeFile(WriteGzip(dir, "cut.csv.gz", rows));
    const std::string cut = dir.Write("cut.csv.gz", whole.substr(0, whole.size() / 2));
    const auto read = ReadDelimitedTable(cut);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), cut + " is damaged: unexpected end of compressed data");
}

// A stream damaged at its end, where only the check sum or the length tells, is refused as
// the set readers refuse it, not read as far as it goes.
TEST(AttributeTableReader, RefusesAGzipWhoseCheckSumOrLengthIsWrong) {
    CTempDir dir;
    std::string rows = "gene\tlfc\n";
    for (int i = 0; i < 2000; ++i) {
        rows.append("G").append(std::to_string(i)).append("\t");
        rows.append(std::to_string(i % 7)).append("\n");
    }
    const std::string whole = WriteGzip(dir, "whole.tsv.gz", rows);
    std::ifstream in(whole, std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = bytes;
    // XOR with a value other than zero changes the byte whatever it held, so the damage does not
    // depend on what zlib wrote.
    flipped[flipped.size() - 6] ^= 0x55;  // the stored length of the data
    // Both damages lie within the last eight bytes, the gzip trailer, so the 2000 rows themselves
    // still decompress in full and only the trailer can give the fault away.
    const std::vector<Damage> damages = {
        {"cut before its check sum", bytes.substr(0, bytes.size() - 4)},
        {"wrong length", flipped},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const std::string path = dir.Write("de.tsv.gz", d.bytes);
        const auto read = ReadDelimitedTable(path);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        // rfind with position 0 tests for a prefix; the rest of the message is left open because
        // it may differ between the damages.
        EXPECT_EQ(std::get<std::string>(read).rfind(path + " is damaged: ", 0), 0u)
            << std::get<std::string>(read);
    }
}

TEST(AttributeTableReader, RefusesBadInputWithOneMessage) {
    struct BadCase {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const std::vector<BadCase> cases = {
        {"empty", "", "t.txt is empty"},
        {"white space only", " \n\r\n", "t.txt is empty"},
        {"one column only", "gene\nA\nB\n",
         "t.txt has no header line of column names separated by tabs, commas or semicolons"},
        {"numbers where names belong", "A\t1.5\t2\nB\t3\t4\n",
         "t.txt has no header line: its first line holds numbers, not column names"},
        {"row too short", "g\ta\tb\nA\t1\t2\n\nB\t1\n",
         "t.txt line 4: 2 fields where the header has 3"},
        {"row too long", "g,a\nA,1\nB,1,2\n", "t.txt line 3: 3 fields where the header has 2"},
        {"header without rows", "gene,lfc\n\n", "t.txt holds its header line only, no rows"},
        {"line counted after a quoted break", "g,a\n\"A\nA\",1\nB\n",
         "t.txt line 4: 1 field where the header has 2"},
        {"binary", std::string("PK\x03\x04xl/workbook", 16),
         "t.txt looks like an Excel workbook; save it as tab-delimited text or CSV"},
    };
    CTempDir dir;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = ReadDelimitedTable(dir.Write("t.txt", c.bytes));
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        // These messages name the file without its directory, unlike the ones for damaged or
        // missing files, which give the full path.
        EXPECT_EQ(std::get<std::string>(read), c.message);
    }
    EXPECT_EQ(std::get<std::string>(ReadDelimitedTable(dir.PathOf("missing.csv"))),
              "cannot open " + dir.PathOf("missing.csv"));
}

}  // namespace

namespace {

// Damaged tables as they come (random cuts of a quoted CSV, random bytes in it) read or
// are refused with a message, never crash.
TEST(AttributeTableReader, DamagedTablesReadOrAreRefused) {
    // Packs the hard cases into a few bytes: two delimiters, a doubled quote, a line break inside
    // quotes, mixed line ends, a byte-order mark in the middle and a byte that is not UTF-8.
    const std::string good =
        "\"gene\",\"lfc\";x\n\"A, b\",\"1\"\"\n2\"\nB,3\r\nC,\"\"\n\xEF\xBB\xBF,\xff\n";
    CTempDir dir;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        // The added 1 lets the cut fall anywhere from nothing kept to the whole text.
        std::string bytes = good.substr(0, random() % (good.size() + 1));
        // Overwrites up to three bytes; the check for empty input also keeps the index below from
        // taking a remainder by zero.
        for (int flips = static_cast<int>(random() % 4); flips > 0 && !bytes.empty(); --flips) {
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        const auto read = ReadDelimitedTable(dir.Write("t.csv", bytes));
        if (const auto* table = std::get_if<CDelimitedTable>(&read)) {
            for (const auto& row : table->rows) {
                // However damaged the input, a table that is returned has rows exactly as wide as
                // its header, so a cell can be looked up by its column.
                EXPECT_EQ(row.size(), table->header.size());
            }
        } else {
            EXPECT_FALSE(std::get<std::string>(read).empty());
        }
    }
}

}  // namespace
