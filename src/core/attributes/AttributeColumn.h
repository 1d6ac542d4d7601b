#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One attribute over the elements of the collection: numeric values (NaN where an element
// has none) or category codes (-1 where it has none) into a list of category names.
struct CAttributeColumn {
    enum class Kind { Numeric, Categorical };

    std::string name;
    Kind kind = Kind::Numeric;
    std::vector<double> values;           // numeric: one per element
    std::vector<std::int32_t> codes;      // categorical: one per element
    std::vector<std::string> categories;  // categorical: in order of first appearance
    // Numeric: the cells that were neither a number nor a missing mark, read as missing.
    int unparsable = 0;

    bool IsNumeric() const { return kind == Kind::Numeric; }
    bool HasValue(std::size_t element) const;
    // The element's value as text ("" when it has none).
    std::string Text(std::size_t element) const;
};

// Cells that stand for a missing value: empty, "-", NA, NaN, Inf (any case, signed or not).
bool IsMissingMark(std::string_view cell);

// How a table's column of cells is typed: numeric when at least 95% of the cells that are
// not missing marks read as numbers, categorical otherwise. decimalComma lets "0,5" read as
// 0.5; it is meant for semicolon tables whose column holds no point.
struct CTypedCells {
    CAttributeColumn::Kind kind = CAttributeColumn::Kind::Categorical;
    std::vector<double> numbers;  // numeric: per cell, NaN for missing and unparsable ones
    int unparsable = 0;
};
CTypedCells TypeCells(const std::vector<std::string_view>& cells, bool decimalComma);
