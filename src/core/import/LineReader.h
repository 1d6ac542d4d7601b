#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct gzFile_s;

// Reads a text file line by line, one line in memory at a time, lines of any length.
// Line ends ("\n" or "\r\n") are removed. Only regular files are read: a directory, a
// pipe or a device counts as a file that cannot be opened. A file named *.gz is
// decompressed as it is read (one that is not compressed after all reads as it stands).
class CLineReader {
public:
    explicit CLineReader(const std::string& path);
    ~CLineReader();
    CLineReader(const CLineReader&) = delete;
    CLineReader& operator=(const CLineReader&) = delete;

    bool IsOpen() const { return file_ != nullptr || gzip_ != nullptr; }

    // The next raw line; false at the end of the file.
    bool ReadLine(std::string& line);

    // The fields of the next non-blank line, split and trimmed by the set-file rules;
    // false at the end of the file.
    bool ReadFields(std::vector<std::string>& fields);

    // The first field of the next non-blank line; false at the end of the file.
    bool ReadFirstField(std::string& field);

private:
    bool ReadCompressedLine(std::string& line);

    std::FILE* file_ = nullptr;
    gzFile_s* gzip_ = nullptr;
    std::string chunk_;  // decompressed bytes not yet returned as lines
    std::size_t chunkPos_ = 0;
    char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    std::string line_;
};

// True when the path names a regular file that can be opened for reading.
bool CanOpenForReading(const std::string& path);

// True when the path ends in ".gz" (any case): such files are read decompressed.
bool IsGzipPath(const std::string& path);

// The path without a final ".gz", so that "up.csv.gz" is treated as "up.csv".
std::string PathWithoutGzip(const std::string& path);
