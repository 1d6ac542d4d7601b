/*
 * Reads a text file line by line, with ReadFields and ReadFirstField both pulling from ReadLine
 * and skipping blank lines, so mixed calls each continue where the last one stopped. If the open
 * failed, every read returns false.
 */
#include "import/LineReader.h"

#include <sys/stat.h>

#include <cstdlib>

#include "import/FieldRules.h"

namespace {

std::FILE* OpenRegularFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    struct stat info {};
    // Checks the opened handle, not the path, since fopen can succeed on a directory.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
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
    // getline grows buffer_ as needed and reuses it between calls; the destructor frees it.
    const ssize_t length = getline(&buffer_, &capacity_, file_);
    if (length < 0) {
        return false;
    }
    std::size_t end = static_cast<std::size_t>(length);
    // "ab\r\n" has length 4 and ends up as 2; a '\r' without a following '\n' stays.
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
    // At the end of the file, fields keeps its previous content.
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

bool CanOpenForReading(const std::string& path) { return CLineReader(path).IsOpen(); }
