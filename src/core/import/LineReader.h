#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct gzFile_s;

// Reads a text file line by line, lines of any length, holding one block of the file and
// the line that straddles it. Line ends ("\n" or "\r\n") are removed. Only regular files
// are read: a directory, a pipe or a device counts as a file that cannot be opened. A file
// named *.gz is decompressed as it is read (one that is not compressed after all reads as
// it stands).
class CLineReader {
public:
    explicit CLineReader(const std::string& path);
    ~CLineReader();
    CLineReader(const CLineReader&) = delete;
    CLineReader& operator=(const CLineReader&) = delete;

    bool IsOpen() const { return fd_ >= 0 || gzip_ != nullptr; }

    // The next raw line; false at the end of the file.
    bool ReadLine(std::string& line);
    // The same as a view into the reader's block, valid until the next read.
    bool ReadLine(std::string_view& line);

    // The fields of the next non-blank line, split and trimmed by the set-file rules;
    // false at the end of the file.
    bool ReadFields(std::vector<std::string>& fields);

    // The first field of the next non-blank line; false at the end of the file.
    bool ReadFirstField(std::string& field);
    // The same as a view into the reader's block, valid until the next read.
    bool ReadFirstField(std::string_view& field);

private:
    // Keeps the bytes not yet returned and appends the next block of the file; false when
    // the file has no more.
    bool ReadBlock();

    int fd_ = -1;
    gzFile_s* gzip_ = nullptr;
    std::string block_;  // bytes read and not yet returned start at blockPos_
    std::size_t blockPos_ = 0;
};

// True when the path names a regular file that can be opened for reading.
bool CanOpenForReading(const std::string& path);

// True when the path ends in ".gz" (any case): such files are read decompressed.
bool IsGzipPath(const std::string& path);

// The path without a final ".gz", so that "up.csv.gz" is treated as "up.csv".
std::string PathWithoutGzip(const std::string& path);
