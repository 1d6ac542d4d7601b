/*
 * Splits tab-separated lines and trims their fields. SplitFields and FirstField share the same
 * rules, so FirstField yields what SplitFields would put first, but without copying: its view
 * points into the caller's line and is valid only as long as that text.
 */
#include "core/import/FieldRules.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view TrimWhiteSpace(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string_view TrimQuotes(std::string_view text) {
    const std::size_t first = text.find_first_not_of('"');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

}  // namespace

bool IsBlankLine(std::string_view line) {
    return TrimWhiteSpace(line).empty();
}

std::string_view TrimField(std::string_view field) {
    // White space goes first so that the quotes are at the ends when TrimQuotes looks for them.
    // Blanks inside the quotes survive: " x " in quotes keeps both spaces.
    return TrimQuotes(TrimWhiteSpace(field));
}

void SplitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t pos = 0;
    while (pos < line.size()) {
        // A run of tabs counts as one separator, so "a", two tabs and "b" give two fields. A blank
        // between the tabs makes a third, empty field.
        const std::size_t start = line.find_first_not_of('\t', pos);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = line.find('\t', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        fields.emplace_back(TrimField(line.substr(start, end - start)));
        pos = end;
    }
}

std::string_view FirstField(std::string_view line) {
    const std::size_t start = line.find_first_not_of('\t');
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = line.find('\t', start);
    return TrimField(line.substr(start, end == std::string_view::npos ? end : end - start));
}
