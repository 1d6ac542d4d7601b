/*
 * Checks how files that are not plain text are recognised and refused with a readable reason, and
 * how gzip files are read as if they were unpacked. The cases are written to a temporary directory
 * under chosen names, since the verdict depends on the extension as well as on the bytes.
 * Compressed input is then followed through the set and gene set readers, which must give the same
 * result as for plain text.
 */
#include "core/import/BinaryInput.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "core/import/GeneSetCollection.h"
#include "core/import/SetFile.h"
#include "support/TempDir.h"

namespace {

// Uses EXPECT because the ASSERT macros need a function that returns void. The file is complete
// only after gzclose, which writes out what zlib still buffers, so the path must not be read
// before then.
std::string WriteGzip(const CTempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.PathOf(name);
    gzFile file = gzopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())),
              static_cast<int>(bytes.size()));
    gzclose(file);
    return path;
}

}  // namespace

TEST(BinaryInput, SignaturesAndNulBytesAreRefused) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        const char* looksLike;  // nullptr: text
    };
    // The first bytes do not settle everything. Zip files are told apart by the entry names
    // inside, such as xl/ or word/, and the two old Office files have identical bytes and differ
    // in their extension. The NUL search covers the first 4096 bytes: one at offset 4000 is found,
    // one at offset 4096 is not.
    const std::vector<Case> cases = {
        {"table.xlsx", "PK\x03\x04\x14\0\0\0[Content_Types].xml....xl/workbook.xml"s,
         "an Excel workbook"},
        {"report.docx", "PK\x03\x04\x14\0\0\0[Content_Types].xml word/document.xml"s,
         "a Word document"},
        {"bundle.zip", "PK\x03\x04\x14\0\0\0data/genes.txt"s, "a zip archive"},
        {"old.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0"s, "an Excel workbook"},
        {"old.doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0"s, "a Word document"},
        {"genes.txt", "\x1F\x8B\x08\0\0\0"s, "gzip-compressed data"},
        {"paper.pdf", "%PDF-1.7\n%\xE2\xE3\n"s, "a PDF document"},
        {"plot.png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "a PNG image"},
        {"utf16.txt", "\xFF\xFEg\0e\0n\0e\0\n\0"s, "binary data"},
        {"late-nul.txt", std::string(4000, 'a') + "\0"s, "binary data"},
        {"text.txt", "TP53\tMDM2\n\xC3\xA9t\xC3\xA9\n"s, nullptr},
        {"empty.txt", "", nullptr},
        {"nul-after-4k.txt", std::string(4096, 'a') + "\0"s, nullptr},
    };
    CTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto description = DescribeBinaryInput(dir.Write(c.name, c.bytes));
        if (c.looksLike == nullptr) {
            EXPECT_FALSE(description);
        } else {
            ASSERT_TRUE(description);
            EXPECT_NE(description->find(c.looksLike), std::string::npos) << *description;
        }
    }
    // Reads a file that the loop above left behind, so the directory has to outlive the loop.
    EXPECT_EQ(*DescribeBinaryInput(dir.PathOf("old.xls")),
              "looks like an Excel workbook; save it as tab-delimited text or CSV");
    const auto message = RefusedInputMessage({dir.PathOf("text.txt"), dir.PathOf("paper.pdf")});
    ASSERT_TRUE(message);
    // A result of 0 from rfind with position 0 means that the message starts with this text. The
    // acceptable file comes first in the list, yet the message names the refused one.
    EXPECT_EQ(message->rfind(dir.PathOf("paper.pdf") + " looks like a PDF document", 0), 0u);
    // A missing file is not refused here; reporting it is left to whoever opens it.
    EXPECT_FALSE(RefusedInputMessage({dir.PathOf("text.txt"), dir.PathOf("missing.txt")}));
}

TEST(BinaryInput, GzipFilesAreReadDecompressed) {
    CTempDir dir;
    // More than one decompression block, CR LF line ends and a last line without one.
    std::string text;
    // Gives about 769,000 bytes, so lines are bound to straddle the borders between blocks. A
    // reader that loses the carried-over part of a line would change the count or the names
    // checked below.
    for (int i = 0; i < 60000; ++i)
        text += "GENE" + std::to_string(i) + "\tx\r\n";
    text += "LAST";
    const std::string path = WriteGzip(dir, "big.genes.txt.gz", text);
    EXPECT_FALSE(DescribeBinaryInput(path));
    std::vector<std::string> names;
    ASSERT_TRUE(ReadSetFile(path, names));
    ASSERT_EQ(names.size(), 60001u);
    EXPECT_EQ(names[59999], "GENE59999");
    EXPECT_EQ(names.back(), "LAST");
    // All the endings go, not just .gz, so the set is called the same as if the file had been
    // stored unpacked.
    EXPECT_EQ(SetNameFromPath(path), "big");

    // The content of a .gz is checked as well; a gzip inside is refused.
    EXPECT_TRUE(DescribeBinaryInput(WriteGzip(dir, "book.xls.gz", "PK\x03\x04xl/")));
    const auto collection =
        CGeneSetCollection::Read(WriteGzip(dir, "c.gmt.gz", "S\td\tA\tB\nT\td\tC\n"));
    ASSERT_TRUE(collection);
    // Each line is one set: its name, a description, then its elements. S and T therefore give two
    // sets.
    EXPECT_EQ(collection->sets.size(), 2u);
    // A .gz that is plain text after all reads as it stands.
    ASSERT_TRUE(ReadSetFile(dir.Write("plain.txt.gz", "A\nB\n"), names));
    // The extension is no proof of compression: zlib passes data without a gzip header through
    // unchanged.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
}
