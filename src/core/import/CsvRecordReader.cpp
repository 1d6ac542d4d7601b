#include "core/import/CsvRecordReader.h"

#include "core/import/FieldRules.h"

namespace {

// Whether a quoted field is still open at the end of the text. A quote opens a field only
// at its start (after blanks); a stray quote inside an unquoted field is an ordinary
// character, so that one odd cell cannot swallow the rest of the file.
bool EndsInsideQuotes(std::string_view text) {
    enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };
    State state = State::kFieldStart;
    for (const char c : text) {
        switch (state) {
            case State::kFieldStart:
                state = c == '"'                            ? State::kQuoted
                        : c == ',' || c == ' ' || c == '\t' ? State::kFieldStart
                                                            : State::kUnquoted;
                break;
            case State::kUnquoted:
                state = c == ',' ? State::kFieldStart : State::kUnquoted;
                break;
            case State::kQuoted:
                state = c == '"' ? State::kQuoteInQuoted : State::kQuoted;
                break;
            case State::kQuoteInQuoted:  // a doubled quote, or the field's closing quote
                state = c == '"'   ? State::kQuoted
                        : c == ',' ? State::kFieldStart
                                   : State::kUnquoted;
                break;
        }
    }
    return state == State::kQuoted;
}

}  // namespace

bool LooksCommaSeparated(std::string_view firstLine) {
    const std::size_t comma = firstLine.find(',');
    return comma != std::string_view::npos && comma < firstLine.find('\t');
}

// Element names are single lines without tabs everywhere else (exports and the batch
// output are tab-separated lines), so a line break or tab inside a quoted field becomes
// one space.
std::string WithoutLineBreaks(std::string field) {
    std::string flat;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool breakChar = field[i] == '\n' || field[i] == '\r' || field[i] == '\t';
        if (!breakChar) {
            flat += field[i];
        } else if (flat.empty() || flat.back() != ' ') {
            flat += ' ';
        }
    }
    return flat;
}

std::string FirstCsvField(std::string_view record) {
    const std::size_t start = record.find_first_not_of(" \t");
    if (start == std::string_view::npos || record[start] != '"') {
        return WithoutLineBreaks(std::string(TrimField(record.substr(0, record.find(',')))));
    }
    std::string field;
    for (std::size_t i = start + 1; i < record.size(); ++i) {
        if (record[i] != '"') {
            field += record[i];
        } else if (i + 1 < record.size() && record[i + 1] == '"') {
            field += '"';
            ++i;
        } else {
            break;  // the closing quote; what follows up to the comma is dropped
        }
    }
    field = WithoutLineBreaks(std::move(field));
    constexpr std::string_view kWhiteSpace = " \v\f";
    const std::size_t first = field.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) {
        return {};
    }
    return field.substr(first, field.find_last_not_of(kWhiteSpace) - first + 1);
}

bool CCsvRecordReader::NextLine(std::string& line) {
    if (hasPending_) {
        line = std::move(pending_);
        hasPending_ = false;
        return true;
    }
    return lines_.ReadLine(line);
}

void CCsvRecordReader::CompleteRecord() {
    std::string more;
    while (EndsInsideQuotes(record_) && NextLine(more)) {
        record_ += '\n';
        record_ += more;
    }
}

bool CCsvRecordReader::ReadFirstField(std::string& field) {
    while (NextLine(record_)) {
        if (IsBlankLine(record_)) {
            continue;
        }
        CompleteRecord();
        field = FirstCsvField(record_);
        return true;
    }
    return false;
}
