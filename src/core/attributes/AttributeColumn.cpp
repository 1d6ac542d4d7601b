/*
 * Decides whether a column of text cells holds numbers, and turns stored values back into text.
 * TypeCells skips the missing marks, tries to parse the remaining cells and keeps the numbers only
 * when enough of them parse. NaN stands for "no value" in numeric columns, which is why inf and
 * nan spellings are filtered out before parsing.
 */
#include "core/attributes/AttributeColumn.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/import/CLocaleNumbers.h"

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<double> ParseCell(std::string_view cell, bool decimalComma) {
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);  // from_chars takes no plus sign
    }
    if (!decimalComma) {
        return ParseNumber(cell);
    }
    std::string pointed(cell);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return ParseNumber(pointed);
}

// Shortest text that reads back as the same number.
std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 bytes are enough.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

bool CAttributeColumn::HasValue(std::size_t element) const {
    return IsNumeric() ? !std::isnan(values[element]) : codes[element] >= 0;
}

std::string CAttributeColumn::Text(std::size_t element) const {
    // This check also keeps a code of -1 from being used as an index below.
    if (!HasValue(element)) {
        return {};
    }
    return IsNumeric() ? NumberText(values[element])
                       : categories[static_cast<std::size_t>(codes[element])];
}

bool IsMissingMark(std::string_view cell) {
    if (cell.empty() || cell == "-") {
        return true;
    }
    if (cell.front() == '-' || cell.front() == '+') {
        cell.remove_prefix(1);
        return EqualsIgnoringCase(cell, "inf");
    }
    return EqualsIgnoringCase(cell, "na") || EqualsIgnoringCase(cell, "nan") ||
           EqualsIgnoringCase(cell, "inf");
}

CTypedCells TypeCells(const std::vector<std::string_view>& cells, bool decimalComma) {
    CTypedCells typed;
    typed.numbers.assign(cells.size(), std::numeric_limits<double>::quiet_NaN());
    // With 20 cells present, 19 parsed give 1900 against 1900 and the column is numeric; 18 give
    // 1800 and it is categorical.
    std::size_t present = 0;
    std::size_t parsed = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (IsMissingMark(cells[i])) {
            continue;
        }
        ++present;
        if (const auto number = ParseCell(cells[i], decimalComma)) {
            typed.numbers[i] = *number;
            ++parsed;
        }
    }
    // parsed >= 95% of present, in whole numbers.
    if (parsed == 0 || parsed * 100 < present * 95) {
        typed.numbers.clear();
        return typed;
    }
    typed.kind = CAttributeColumn::Kind::Numeric;
    typed.unparsable = static_cast<int>(present - parsed);
    return typed;
}
