#include "core/import/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/import/FieldRules.h"

namespace {

std::FILE* OpenRegularFile(const std::string& path) {
    // Opened without blocking, so that a named pipe without a writer is refused at once
    // instead of waiting for one; regular files then read as usual.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

}  // namespace

CLineReader::CLineReader(const std::string& path) : file_(OpenRegularFile(path)) {}

CLineReader::~CLineReader() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    std::free(buffer_);
}

bool CLineReader::ReadLine(std::string& line) {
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
