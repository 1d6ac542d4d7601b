#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/attributes/AttributeQuery.h"
#include "core/model/Color.h"

class CElementAttributes;

// A query whose elements the views mark in its colour: its text and, per element of the
// attributes, whether the element matches.
struct CQueryMark {
    std::string text;
    COLORREF colour = 0;
    std::vector<std::uint8_t> matches;
};

// Queries marked at once at most; each slot has its colour.
inline constexpr std::size_t kMaxQueryMarks = 4;
COLORREF QueryMarkColour(std::size_t slot);

// Parses the query against the attributes and appends it in the next slot's colour; the
// error (also when every slot is taken) leaves the marks as they were.
std::optional<CQueryError> AddQueryMark(std::vector<CQueryMark>& marks,
                                        const CElementAttributes& attributes,
                                        const std::string& text);

// Per column, per mark: how many of the column's elements (attribute element indices)
// match.
std::vector<std::vector<int>> QueryCountsPerColumn(
    const std::vector<std::vector<int>>& columnElements, const std::vector<CQueryMark>& marks);
