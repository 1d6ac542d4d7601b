#pragma once

#include <string>
#include <variant>
#include <vector>

// A delimited table as read from a file: the header's column names and the rows below it,
// every row with as many fields as the header. Fields are trimmed of white space; quoted
// fields lose their quotes, and a line break or tab inside one becomes a space.
struct CDelimitedTable {
    char delimiter = '\t';
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Reads an attribute table: a header line, then one row per line. The delimiter (tab, comma
// or semicolon) is the one the header holds most of outside quotes, tab first on a tie;
// comma and semicolon fields follow the CSV quoting of the set readers, so a quoted field
// may hold the delimiter, line breaks and doubled quotes. A leading byte-order mark goes,
// "\r\n" and a lone "\r" end lines, blank lines are skipped, *.gz is read decompressed and a
// file that is not valid UTF-8 is read as Windows-1252. Anything else (a binary file, an
// empty one, a header without a second column or one of numbers, a row with more or fewer
// fields than the header) gives one message naming the file and, for a row, its line.
std::variant<CDelimitedTable, std::string> ReadDelimitedTable(const std::string& path);

// The text as UTF-8: itself when it is valid UTF-8, else read as Windows-1252.
std::string AsUtf8(std::string text);
