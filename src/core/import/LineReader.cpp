#include "core/import/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/import/FieldRules.h"

namespace {

// Decompressed bytes are fetched in blocks of this size.
constexpr unsigned kGzipChunk = 256 * 1024;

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

void StripLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
}

}  // namespace

CLineReader::CLineReader(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        return;
    }
    if (IsGzipPath(path)) {
        gzip_ = gzdopen(fd, "rb");
    } else {
        file_ = fdopen(fd, "rb");
    }
    if (file_ == nullptr && gzip_ == nullptr) {
        close(fd);
    }
}

CLineReader::~CLineReader() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (gzip_ != nullptr) {
        gzclose(gzip_);
    }
    std::free(buffer_);
}

bool CLineReader::ReadCompressedLine(std::string& line) {
    line.clear();
    for (;;) {
        const std::size_t newline = chunk_.find('\n', chunkPos_);
        if (newline != std::string::npos) {
            line.append(chunk_, chunkPos_, newline - chunkPos_);
            chunkPos_ = newline + 1;
            StripLineEnd(line);
            return true;
        }
        const bool hadBytes = chunkPos_ < chunk_.size();
        line.append(chunk_, chunkPos_);
        chunk_.resize(kGzipChunk);
        const int read = gzread(gzip_, chunk_.data(), kGzipChunk);
        chunk_.resize(static_cast<std::size_t>(std::max(read, 0)));
        chunkPos_ = 0;
        if (read <= 0) {
            // A damaged stream ends the file where it breaks; a last line without a
            // line end still counts.
            return hadBytes || !line.empty();
        }
    }
}

bool CLineReader::ReadLine(std::string& line) {
    if (gzip_ != nullptr) {
        return ReadCompressedLine(line);
    }
    if (file_ == nullptr) {
        return false;
    }
    const ssize_t length = getline(&buffer_, &capacity_, file_);
    if (length < 0) {
        return false;
    }
    std::size_t end = static_cast<std::size_t>(length);
    if (end > 0 && buffer_[end - 1] == '\n') {
        --end;
        if (end > 0 && buffer_[end - 1] == '\r') {
            --end;
        }
    }
    line.assign(buffer_, end);
    return true;
}

bool CLineReader::ReadFields(std::vector<std::string>& fields) {
    while (ReadLine(line_)) {
        if (!IsBlankLine(line_)) {
            SplitFields(line_, fields);
            return true;
        }
    }
    return false;
}

bool CLineReader::ReadFirstField(std::string& field) {
    while (ReadLine(line_)) {
        if (!IsBlankLine(line_)) {
            field.assign(FirstField(line_));
            return true;
        }
    }
    return false;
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
