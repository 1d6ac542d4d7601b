#pragma once

#include <string>
#include <string_view>

#include "core/import/LineReader.h"

// Reads comma-separated records (RFC 4180) from a line reader: a field in double quotes
// may hold commas, line breaks and doubled quotes standing for one quote. Only the first
// field of each record is returned, as set files use only that one.
class CCsvRecordReader {
public:
    explicit CCsvRecordReader(CLineReader& lines) : lines_(lines) {}

    // The first field of the next non-blank record: unquoted fields are trimmed as the
    // tab-separated rules trim them, quoted ones of white space around the quotes only.
    // A record that begins with the pending line, when one is given, takes it first.
    bool ReadFirstField(std::string& field);
    void PushBack(std::string line) {
        pending_ = std::move(line);
        hasPending_ = true;
    }

private:
    bool NextLine(std::string& line);
    // Reads further lines onto record_ while a quoted field is still open.
    void CompleteRecord();

    CLineReader& lines_;
    std::string record_;
    std::string pending_;
    bool hasPending_ = false;
};

// True when the first non-blank line of a .csv file has a comma before any tab, which is
// how a comma-separated file is told from a tab-separated one that carries the name.
bool LooksCommaSeparated(std::string_view firstLine);

// The first field of one complete record, with line breaks and tabs inside it made spaces.
std::string FirstCsvField(std::string_view record);
