#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/InputNotes.h"

struct gzFile_s;

// How the bytes of a text file are taken: as UTF-8, or as Windows-1252 (the export of many
// spreadsheets, a superset of Latin-1), converted to UTF-8.
enum class TextEncoding { kUtf8, kWindows1252 };

// The longest line a reader takes; a longer one stops the reading with an error, so that a
// file of one endless line cannot take all memory.
constexpr std::size_t kMaxLineBytes = 64u * 1024 * 1024;

// Reads a text file line by line, holding one block of the file and the line that straddles
// it. "\n", "\r\n" and a lone "\r" end a line and are removed; a leading UTF-8 byte-order
// mark is dropped. Only regular files are read: a directory, a pipe or a device counts as a
// file that cannot be opened. A file named *.gz is decompressed as it is read (one that is
// not compressed after all reads as it stands) and checked to its end.
//
// Lines come out as UTF-8 without control characters: a control character other than a tab
// becomes U+FFFD (vertical tab and form feed, which the field rules count as white space,
// become a blank). Read as UTF-8, the first invalid byte ends the reading and FoundInvalidUtf8
// tells the caller to read the file again as Windows-1252 (ReadTextFile does both).
class CLineReader {
public:
    explicit CLineReader(const std::string& path, TextEncoding encoding = TextEncoding::kUtf8);
    ~CLineReader();
    CLineReader(const CLineReader&) = delete;
    CLineReader& operator=(const CLineReader&) = delete;

    bool IsOpen() const { return fd_ >= 0 || gzip_ != nullptr; }

    // The next line; false at the end of the file and after an error.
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

    // Why the reading stopped before the end of the file, as a sentence naming the file
    // ("up.txt.gz is damaged: unexpected end of compressed data"); empty when it did not.
    const std::string& Error() const { return error_; }
    // Read as UTF-8, the file turned out not to be.
    bool FoundInvalidUtf8() const { return foundInvalidUtf8_; }

private:
    // Keeps the bytes not yet returned and appends the next block of the file; false when
    // the file has no more or cannot be read further (error_ tells which).
    bool ReadBlock();
    void CheckCompressedEnd();
    // The line as it is handed out: converted to UTF-8 and without control characters;
    // false when a UTF-8 file turns out not to be one.
    bool Clean(std::string_view raw, std::string_view& line);
    void DropByteOrderMark();

    std::string path_;
    TextEncoding encoding_;
    int fd_ = -1;
    gzFile_s* gzip_ = nullptr;
    std::string block_;  // bytes read and not yet returned start at blockPos_
    std::size_t blockPos_ = 0;
    std::string cleaned_;  // a line that had to be rewritten
    bool atStart_ = true;
    bool ended_ = false;
    bool foundInvalidUtf8_ = false;
    std::string error_;
};

// Runs read(reader) on a reader of the file and, when the file turns out not to be UTF-8,
// once more on a reader that takes it as Windows-1252; read must start its result afresh.
// So the file is decided on as a whole, without holding it twice. False when the file cannot
// be opened.
template <typename Read>
bool ReadTextFile(const std::string& path, CInputNotes& notes, Read read) {
    for (const TextEncoding encoding : {TextEncoding::kUtf8, TextEncoding::kWindows1252}) {
        CLineReader reader(path, encoding);
        if (!reader.IsOpen()) {
            return false;
        }
        read(reader);
        if (!reader.FoundInvalidUtf8()) {
            notes.path = path;
            notes.readAsWindows1252 = encoding == TextEncoding::kWindows1252;
            notes.error = reader.Error();
            return true;
        }
    }
    return true;
}

// True when the path names a regular file that can be opened for reading.
bool CanOpenForReading(const std::string& path);

// True when the path ends in ".gz" (any case): such files are read decompressed.
bool IsGzipPath(const std::string& path);

// The path without a final ".gz", so that "up.csv.gz" is treated as "up.csv".
std::string PathWithoutGzip(const std::string& path);

// A name with every control character replaced by U+FFFD and bytes that are not UTF-8 taken
// as Windows-1252, for names that do not come through a reader (those of files).
std::string CleanName(std::string_view name);
