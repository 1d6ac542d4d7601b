#include "core/import/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "core/import/FieldRules.h"

namespace {

// The file is read in blocks of this size; a longer line grows the block to hold it.
constexpr unsigned kBlockSize = 64 * 1024;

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

std::string_view WithoutFinalCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

CLineReader::CLineReader(const std::string& path) {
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

bool CLineReader::ReadBlock() {
    block_.erase(0, blockPos_);
    blockPos_ = 0;
    const std::size_t kept = block_.size();
    block_.resize(kept + kBlockSize);
    long got = 0;
    if (gzip_ != nullptr) {
        got = gzread(gzip_, block_.data() + kept, kBlockSize);
    } else if (fd_ >= 0) {
        do {
            got = ::read(fd_, block_.data() + kept, kBlockSize);
        } while (got < 0 && errno == EINTR);
    }
    // A read error or a damaged stream ends the file where it breaks.
    block_.resize(kept + static_cast<std::size_t>(std::max(got, 0L)));
    return got > 0;
}

bool CLineReader::ReadLine(std::string_view& line) {
    // The bytes of the line already searched for its end are not searched again when a
    // further block is read, so a line of any length costs time linear in its length.
    std::size_t searchFrom = blockPos_;
    for (;;) {
        const std::size_t newline = block_.find('\n', searchFrom);
        if (newline != std::string::npos) {
            line = WithoutFinalCr({block_.data() + blockPos_, newline - blockPos_});
            blockPos_ = newline + 1;
            return true;
        }
        const std::size_t searched = block_.size() - blockPos_;
        if (!ReadBlock()) {
            break;
        }
        searchFrom = searched;
    }
    if (block_.empty()) {
        return false;
    }
    // A last line without a line end still counts; decompressed, it also loses a final
    // '\r', as every other line does.
    line = block_;
    if (gzip_ != nullptr) {
        line = WithoutFinalCr(line);
    }
    blockPos_ = block_.size();
    return true;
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
