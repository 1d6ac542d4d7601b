#include "core/attributes/AttributeTableReader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/import/BinaryInput.h"
#include "core/import/CLocaleNumbers.h"
#include "core/import/LineReader.h"
#include "core/import/SetFile.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

bool IsBlank(std::string_view line) {
    return Trimmed(line).empty();
}

// The whole file with "\n" line ends only, without a byte-order mark, as UTF-8. A file that
// cannot be read to its end (a damaged gzip stream) gives its error instead.
bool ReadNormalisedText(const std::string& path, std::string& text, std::string& error) {
    // The reader takes a file that is not UTF-8 as Windows-1252 and reads it again.
    CInputNotes notes;
    const bool opened = ReadTextFile(path, notes, [&text](CLineReader& reader) {
        text.clear();
        std::string_view line;
        while (reader.ReadLine(line)) {
            text.append(line);
            text += '\n';
        }
    });
    if (!opened) {
        return false;
    }
    error = notes.error;
    if (!error.empty()) {
        text.clear();
        return true;
    }
    if (text.starts_with(kByteOrderMark)) {
        text.erase(0, kByteOrderMark.size());
    }
    // What is left of "\r" after the reader took "\r\n" apart ends lines of its own.
    std::replace(text.begin(), text.end(), '\r', '\n');
    text = AsUtf8(std::move(text));
    return true;
}

// Splits records off a text one at a time. Outside quotes a record ends at a line break;
// with a comma or semicolon delimiter a field opened by a quote runs to its closing quote,
// across line breaks, and a doubled quote inside it stands for one.
class CRecordSplitter {
public:
    CRecordSplitter(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    // The fields of the next non-blank record and the line it starts on; false at the end.
    bool Next(std::vector<std::string>& fields, int& line) {
        while (pos_ < text_.size()) {
            const std::size_t end = text_.find('\n', pos_);
            const std::string_view rest =
                text_.substr(pos_, end == std::string_view::npos ? end : end - pos_);
            if (IsBlank(rest)) {
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
                ++line_;
                continue;
            }
            line = line_;
            fields.clear();
            if (delimiter_ == '\t') {
                SplitTabLine(rest, fields);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
                ++line_;
            } else {
                SplitQuotedRecord(fields);
            }
            return true;
        }
        return false;
    }

private:
    static std::string Unquoted(std::string_view field) {
        field = Trimmed(field);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
            field = field.substr(1, field.size() - 2);
        }
        return std::string(Trimmed(field));
    }

    // Tab-separated tables keep their empty cells: every tab separates two fields.
    static void SplitTabLine(std::string_view line, std::vector<std::string>& fields) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(
                Unquoted(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
            if (tab == std::string_view::npos) {
                return;
            }
            start = tab + 1;
        }
    }

    void SplitQuotedRecord(std::vector<std::string>& fields) {
        std::string field;
        bool quoted = false;     // inside a quoted field
        bool wasQuoted = false;  // the current field had quotes, so it is not trimmed again
        bool atStart = true;
        auto finish = [&] {
            fields.push_back(wasQuoted ? Flattened(field) : std::string(Trimmed(field)));
            field.clear();
            wasQuoted = false;
            atStart = true;
        };
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (quoted) {
                if (c == '"' && pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    line_ += c == '\n' ? 1 : 0;
                    field += c;
                }
            } else if (c == '\n') {
                ++line_;
                break;
            } else if (c == delimiter_) {
                finish();
            } else if (c == '"' && atStart) {
                quoted = true;
                wasQuoted = true;
                field.clear();
                atStart = false;
            } else if (!wasQuoted) {
                // A stray quote inside an unquoted field is an ordinary character; text
                // after a closing quote is dropped.
                atStart = atStart && (c == ' ' || c == '\t');
                field += c;
            }
        }
        finish();
    }

    // Values are single lines: a line break or tab inside a quoted field becomes a space.
    static std::string Flattened(const std::string& field) {
        std::string flat;
        for (const char c : field) {
            const bool breakChar = c == '\n' || c == '\t';
            if (!breakChar) {
                flat += c;
            } else if (flat.empty() || flat.back() != ' ') {
                flat += ' ';
            }
        }
        return std::string(Trimmed(flat));
    }

    std::string_view text_;
    char delimiter_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// The delimiter the header line holds most of outside quotes; 0 when it holds none.
char DetectDelimiter(std::string_view text) {
    std::array<int, 3> counts{};  // tab, comma, semicolon
    bool quoted = false;
    for (const char c : text.substr(0, text.find('\n'))) {
        quoted = c == '"' ? !quoted : quoted;
        if (!quoted) {
            counts[0] += c == '\t' ? 1 : 0;
            counts[1] += c == ',' ? 1 : 0;
            counts[2] += c == ';' ? 1 : 0;
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end());
    constexpr std::array<char, 3> kDelimiters = {'\t', ',', ';'};
    return *most == 0 ? '\0' : kDelimiters[static_cast<std::size_t>(most - counts.begin())];
}

// A header whose attribute names are all numbers is a data row: the table has no header.
bool LooksLikeDataRow(const std::vector<std::string>& header) {
    return std::all_of(header.begin() + 1, header.end(), [](const std::string& name) {
        return !name.empty() && ParseNumber(name).has_value();
    });
}

std::string FieldCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

}  // namespace

std::string AsUtf8(std::string text) {
    // Checks the UTF-8 sequences: a lead byte and the continuation bytes it announces.
    std::size_t i = 0;
    bool valid = true;
    while (valid && i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        valid = extra >= 0 && lead != 0xC0 && lead != 0xC1 &&
                i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            valid = (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) >> 6) == 2;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    if (valid) {
        return text;
    }
    // Windows-1252's bytes 0x80..0x9F; the rest of the upper half is Latin-1.
    static constexpr std::array<char16_t, 32> kHighControls = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string utf8;
    utf8.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint32_t code = byte < 0x80   ? byte
                                   : byte < 0xA0 ? kHighControls[byte - 0x80]
                                                 : byte;
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

std::variant<CDelimitedTable, std::string> ReadDelimitedTable(const std::string& path) {
    const std::string name = BaseNameOfPath(path);
    if (const auto binary = DescribeBinaryInput(path)) {
        return name + " " + *binary;
    }
    std::string text;
    std::string readError;
    if (!ReadNormalisedText(path, text, readError)) {
        return "cannot open " + path;
    }
    if (!readError.empty()) {
        return readError;
    }
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) {
        return name + " is empty";
    }
    const std::string_view body = std::string_view(text).substr(text.rfind('\n', first) + 1);
    CDelimitedTable table;
    table.delimiter = DetectDelimiter(body);
    if (table.delimiter == '\0') {
        return name + " has no header line of column names separated by tabs, commas or semicolons";
    }
    const int skippedLines =
        static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(first), '\n'));
    CRecordSplitter records(body, table.delimiter);
    int line = 0;
    records.Next(table.header, line);
    if (LooksLikeDataRow(table.header)) {
        return name + " has no header line: its first line holds numbers, not column names";
    }
    std::vector<std::string> fields;
    while (records.Next(fields, line)) {
        if (fields.size() != table.header.size()) {
            return name + " line " + std::to_string(line + skippedLines) + ": " +
                   FieldCount(fields.size()) + " where the header has " +
                   std::to_string(table.header.size());
        }
        table.rows.push_back(std::move(fields));
        fields = {};
    }
    if (table.rows.empty()) {
        return name + " holds its header line only, no rows";
    }
    return table;
}
