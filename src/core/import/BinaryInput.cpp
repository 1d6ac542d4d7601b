/*
 * Recognises files that are not plain text from their first bytes and words a refusal for the
 * user. RefusedInputMessage walks the paths and asks DescribeBinaryInput about each, which reads
 * one block with ReadHead and passes it to DescribeHead for matching. An empty optional means "no
 * objection" throughout, so a file that cannot be opened passes here just as text does. No state
 * is kept between calls.
 */
#include "core/import/BinaryInput.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/import/LineReader.h"

namespace {

constexpr std::size_t kHeadSize = 4096;
constexpr const char* kAdvice = "; save it as tab-delimited text or CSV";

// The dot must come after the last slash, or a folder name would supply the extension:
// "data.v2/report" gives an empty string, "REPORT.DOC" gives "doc".
std::string LowerExtension(const std::string& path) {
    const std::string name = PathWithoutGzip(path);
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = name.substr(dot + 1);
    // Going through unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Up to kHeadSize bytes from the start of the file, decompressed when asked; nothing
// when the file cannot be opened as a regular file.
std::optional<std::string> ReadHead(const std::string& path, bool decompress) {
    if (!CanOpenForReading(path)) {
        return std::nullopt;
    }
    std::string head(kHeadSize, '\0');
    if (decompress) {
        gzFile file = gzopen(path.c_str(), "rb");
        if (file == nullptr) {
            return std::nullopt;
        }
        // gzread passes data without a gzip header through unchanged, so a plain zip misnamed .gz
        // still shows its own signature. It returns -1 on error, which the clamp below turns into
        // an empty head.
        const int read = gzread(file, head.data(), static_cast<unsigned>(head.size()));
        gzclose(file);
        head.resize(static_cast<std::size_t>(std::max(read, 0)));
        return head;
    }
    // O_NONBLOCK keeps open from waiting for a writer should the path be a FIFO.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::size_t filled = 0;
    // A single read may deliver less than asked, so the loop goes on until the block is full. End
    // of file and errors both end it, and the bytes gathered so far are kept.
    while (filled < head.size()) {
        const ssize_t read = ::read(fd, head.data() + filled, head.size() - filled);
        if (read <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(read);
    }
    close(fd);
    head.resize(filled);
    return head;
}

// substr cuts at the end of the head, so a head shorter than the signature, even an empty one,
// simply compares unequal.
bool StartsWith(std::string_view head, std::string_view signature) {
    return head.substr(0, signature.size()) == signature;
}

// Entry names stand uncompressed in a zip, so a plain search finds them. Only the head is
// searched: a workbook whose first "xl/" entry lies beyond it is called "an Office document" if
// [Content_Types].xml was seen, else "a zip archive". That name is common to all three Office
// formats and must therefore be tested after their folders.
std::string DescribeZip(std::string_view head) {
    if (head.find("xl/") != std::string_view::npos) {
        return "an Excel workbook";
    }
    if (head.find("word/") != std::string_view::npos) {
        return "a Word document";
    }
    if (head.find("ppt/") != std::string_view::npos) {
        return "a PowerPoint presentation";
    }
    if (head.find("[Content_Types].xml") != std::string_view::npos) {
        return "an Office document";
    }
    return "a zip archive";
}

// An OLE compound file says what it holds only deep inside; the extension is the hint.
std::string DescribeCompoundFile(const std::string& extension) {
    if (extension == "doc") {
        return "a Word document";
    }
    if (extension == "ppt") {
        return "a PowerPoint presentation";
    }
    return "an Excel workbook";
}

// Signatures are tested before the NUL search because most of these formats also contain NUL bytes
// and would otherwise get only the general binary message.
std::optional<std::string> DescribeHead(std::string_view head, const std::string& extension,
                                        bool decompressed) {
    using namespace std::string_view_literals;
    if (StartsWith(head, "PK\x03\x04"sv) || StartsWith(head, "PK\x05\x06"sv)) {
        return "looks like " + DescribeZip(head) + kAdvice;
    }
    if (StartsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv)) {
        return "looks like " + DescribeCompoundFile(extension) + kAdvice;
    }
    // After decompression a gzip signature can only come from a second layer, hence the two
    // different pieces of advice.
    if (StartsWith(head, "\x1F\x8B"sv)) {
        return decompressed ? "looks like a compressed file inside a compressed file; unpack it"
                            : "looks like gzip-compressed data; name it with the ending .gz to "
                              "have it read, or unpack it";
    }
    if (StartsWith(head, "%PDF"sv)) {
        return std::string("looks like a PDF document") + kAdvice;
    }
    if (StartsWith(head, "\x89PNG\r\n\x1A\n"sv)) {
        return std::string("looks like a PNG image") + kAdvice;
    }
    if (head.find('\0') != std::string_view::npos) {
        return std::string("looks like binary data, not text (UTF-16 text counts as binary)") +
               kAdvice;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DescribeBinaryInput(const std::string& path) {
    const bool decompress = IsGzipPath(path);
    const auto head = ReadHead(path, decompress);
    if (!head) {
        return std::nullopt;
    }
    return DescribeHead(*head, LowerExtension(path), decompress);
}

// Stops at the first refused path, so later files are not opened.
std::optional<std::string> RefusedInputMessage(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (auto description = DescribeBinaryInput(path)) {
            return path + " " + *description;
        }
    }
    return std::nullopt;
}
