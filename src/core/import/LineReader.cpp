#include "core/import/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/import/FieldRules.h"

namespace {

// The file is read in blocks of this size; a longer line grows the block to hold it.
constexpr unsigned kBlockSize = 64 * 1024;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the line scan looks for: the line ends, and bytes that make a line need cleaning
// (control characters other than a tab, and everything outside ASCII).
enum ByteClass : std::uint8_t { kPlain, kLineFeed, kCarriageReturn, kSpecial };

constexpr std::array<std::uint8_t, 256> MakeByteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (unsigned c = 0; c < 256; ++c) {
        classes[c] = (c < 0x20 && c != '\t') || c >= 0x7F ? kSpecial : kPlain;
    }
    classes['\n'] = kLineFeed;
    classes['\r'] = kCarriageReturn;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kByteClasses = MakeByteClasses();

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes there
// become U+FFFD, as control characters do.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at the start of text (no overlong forms, no
// surrogates, nothing above U+10FFFF), 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Appends raw to out as UTF-8 without control characters; false, with out incomplete, when
// raw is to be UTF-8 and is not.
bool AppendCleaned(std::string_view raw, TextEncoding encoding, std::string& out) {
    for (std::size_t i = 0; i < raw.size();) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x80) {
            if ((c >= 0x20 && c != 0x7F) || c == '\t') {
                out += static_cast<char>(c);
            } else if (c == '\v' || c == '\f') {
                out += ' ';
            } else {
                out += kReplacement;
            }
            ++i;
        } else if (encoding == TextEncoding::kWindows1252) {
            AppendUtf8(out, c < 0xA0 ? kWindows1252High[c - 0x80] : char32_t{c});
            ++i;
        } else {
            const std::size_t length = Utf8SequenceLength(raw.substr(i));
            if (length == 0) {
                return false;
            }
            // U+0080..U+009F, the C1 control characters, are C2 80..C2 9F.
            const bool control = c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0;
            out += control ? kReplacement : raw.substr(i, length);
            i += length;
        }
    }
    return true;
}

int OpenRegularFile(const std::string& path) {
    // Opened without blocking, so that a named pipe without a writer is refused at once
    // instead of waiting for one; regular files then read as usual.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

CLineReader::CLineReader(const std::string& path, TextEncoding encoding)
    : path_(path), encoding_(encoding) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        return;
    }
    if (!IsGzipPath(path)) {
        fd_ = fd;
        return;
    }
    gzip_ = gzdopen(fd, "rb");
    if (gzip_ == nullptr) {
        close(fd);
    }
}

CLineReader::~CLineReader() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (gzip_ != nullptr) {
        gzclose(gzip_);
    }
}

// zlib checks the length and CRC of every member as it reaches its end; a stream that
// stops inside a member reads as a plain end of file, which only the error state tells.
void CLineReader::CheckCompressedEnd() {
    int code = Z_OK;
    const char* message = gzerror(gzip_, &code);
    // zlib names a stream opened from a descriptor "<fd:3>" before its message.
    if (message[0] == '<') {
        if (const char* named = std::strstr(message, ">: ")) {
            message = named + 3;
        }
    }
    if (code == Z_BUF_ERROR) {
        error_ = path_ + " is damaged: unexpected end of compressed data";
    } else if (code == Z_DATA_ERROR) {
        // zlib's "incorrect data check" and "incorrect length check" of a member's trailer
        const bool lengthCheck = std::strstr(message, "length check") != nullptr;
        const bool dataCheck = std::strstr(message, "data check") != nullptr;
        error_ = path_ + " is damaged: " +
                 (lengthCheck ? std::string("its length does not match its content")
                  : dataCheck ? std::string("its check sum does not match its content")
                              : std::string(message));
    } else if (code == Z_ERRNO) {
        error_ = path_ + " cannot be read: " + std::strerror(errno);
    } else if (code == Z_MEM_ERROR) {
        throw std::bad_alloc();
    } else if (code != Z_OK) {
        error_ = path_ + " is damaged: " + message;
    }
}

bool CLineReader::ReadBlock() {
    if (ended_) {
        return false;
    }
    block_.erase(0, blockPos_);
    blockPos_ = 0;
    const std::size_t kept = block_.size();
    block_.resize(kept + kBlockSize);
    long got = 0;
    if (gzip_ != nullptr) {
        got = gzread(gzip_, block_.data() + kept, kBlockSize);
        if (got <= 0) {
            CheckCompressedEnd();
        }
    } else if (fd_ >= 0) {
        do {
            got = ::read(fd_, block_.data() + kept, kBlockSize);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            error_ = path_ + " cannot be read: " + std::strerror(errno);
        }
    }
    block_.resize(kept + static_cast<std::size_t>(std::max(got, 0L)));
    if (got <= 0) {
        ended_ = true;
    }
    return got > 0;
}

void CLineReader::DropByteOrderMark() {
    while (block_.size() - blockPos_ < kByteOrderMark.size() && ReadBlock()) {
    }
    if (std::string_view(block_).substr(blockPos_, kByteOrderMark.size()) == kByteOrderMark) {
        blockPos_ += kByteOrderMark.size();
    }
}

bool CLineReader::Clean(std::string_view raw, std::string_view& line) {
    cleaned_.clear();
    if (!AppendCleaned(raw, encoding_, cleaned_)) {
        foundInvalidUtf8_ = true;
        return false;
    }
    line = cleaned_;
    return true;
}

bool CLineReader::ReadLine(std::string_view& line) {
    if (foundInvalidUtf8_ || !error_.empty()) {
        return false;
    }
    if (atStart_) {
        atStart_ = false;
        DropByteOrderMark();
    }
    // One pass over the bytes finds the line end and whether the line needs cleaning; the
    // bytes already scanned are not scanned again when a further block is read, so a line of
    // any length costs time linear in its length.
    std::size_t scanned = 0;  // bytes of the line scanned so far
    bool special = false;
    std::size_t end = std::string::npos;
    for (;;) {
        const char* data = block_.data();
        std::size_t pos = blockPos_ + scanned;
        while (pos < block_.size()) {
            const std::uint8_t kind = kByteClasses[static_cast<unsigned char>(data[pos])];
            if (kind == kLineFeed || kind == kCarriageReturn) {
                break;
            }
            special |= kind == kSpecial;
            ++pos;
        }
        scanned = pos - blockPos_;
        if (scanned > kMaxLineBytes) {
            error_ = path_ + " has a line longer than 64 MiB, which is not a list of names";
            return false;
        }
        // A CR at the end of the block may be the first half of a CRLF.
        const bool needMore =
            pos == block_.size() || (data[pos] == '\r' && pos + 1 == block_.size() && !ended_);
        if (!needMore) {
            end = pos;
            break;
        }
        if (!ReadBlock()) {
            if (!error_.empty()) {
                return false;
            }
            if (blockPos_ + scanned < block_.size()) {
                end = blockPos_ + scanned;  // the CR that ends the file
            }
            break;
        }
    }
    if (end == std::string::npos && blockPos_ == block_.size()) {
        return false;
    }
    // A last line without a line end still counts.
    const std::size_t lineEnd = end == std::string::npos ? block_.size() : end;
    const std::string_view raw(block_.data() + blockPos_, lineEnd - blockPos_);
    std::size_t next = lineEnd;
    if (end != std::string::npos) {
        next = block_[end] == '\r' && end + 1 < block_.size() && block_[end + 1] == '\n' ? end + 2
                                                                                         : end + 1;
    }
    blockPos_ = next;
    if (!special) {
        line = raw;
        return true;
    }
    return Clean(raw, line);
}

bool CLineReader::ReadLine(std::string& line) {
    std::string_view view;
    if (!ReadLine(view)) {
        return false;
    }
    line.assign(view);
    return true;
}

bool CLineReader::ReadFields(std::vector<std::string>& fields) {
    std::string_view line;
    while (ReadLine(line)) {
        if (!IsBlankLine(line)) {
            SplitFields(line, fields);
            return true;
        }
    }
    return false;
}

bool CLineReader::ReadFirstField(std::string_view& field) {
    std::string_view line;
    while (ReadLine(line)) {
        if (!IsBlankLine(line)) {
            field = FirstField(line);
            return true;
        }
    }
    return false;
}

bool CLineReader::ReadFirstField(std::string& field) {
    std::string_view view;
    if (!ReadFirstField(view)) {
        return false;
    }
    field.assign(view);
    return true;
}

bool CanOpenForReading(const std::string& path) {
    return CLineReader(path).IsOpen();
}

bool IsGzipPath(const std::string& path) {
    constexpr std::string_view kSuffix = ".gz";
    return path.size() > kSuffix.size() &&
           std::equal(
               kSuffix.begin(), kSuffix.end(), path.end() - kSuffix.size(),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

std::string PathWithoutGzip(const std::string& path) {
    return IsGzipPath(path) ? path.substr(0, path.size() - 3) : path;
}

std::string CleanName(std::string_view name) {
    std::string cleaned;
    if (AppendCleaned(name, TextEncoding::kUtf8, cleaned)) {
        return cleaned;
    }
    cleaned.clear();
    AppendCleaned(name, TextEncoding::kWindows1252, cleaned);
    return cleaned;
}
