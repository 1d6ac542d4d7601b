#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/attributes/AttributeQuery.h"
#include "core/model/Color.h"

class CElementAttributes;
class CSetCollection;
struct CDiagramModel;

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

// The query parsed against the attributes and evaluated, in the colour given.
std::variant<CQueryMark, CQueryError> MakeQueryMark(const CElementAttributes& attributes,
                                                    const std::string& text, COLORREF colour);

// Evaluates every mark again after the attributes were joined to other elements, so that
// its matches follow the new element indices; a mark that no longer parses (its attribute
// is gone) is dropped and named, with the reason, in the result.
std::vector<std::string> ReevaluateQueryMarks(std::vector<CQueryMark>& marks,
                                              const CElementAttributes& attributes);

// The names of the elements matching the mark that at least one visible set holds, in name
// order: what a query exports and adds as a set.
std::vector<std::string> QueryElementNames(const CQueryMark& mark,
                                           const CElementAttributes& attributes,
                                           const CSetCollection& collection);

// Bit q is set when the named element matches mark q (names without attribute values
// match nothing); and the same for each of several names.
std::uint8_t QueryMaskOfElement(const std::string& name, const CElementAttributes& attributes,
                                const std::vector<CQueryMark>& marks);
std::vector<std::uint8_t> QueryMaskOfElements(const std::vector<std::string>& names,
                                              const CElementAttributes& attributes,
                                              const std::vector<CQueryMark>& marks);

// Per region of the diagram (indexed by DiagramRegion), per mark: how many of the region's
// elements (those held by exactly the region's sets among the diagram's) match.
using RegionQueryCounts = std::array<std::vector<int>, 8>;
RegionQueryCounts QueryCountsPerRegion(const CSetCollection& collection, const CDiagramModel& model,
                                       const CElementAttributes& attributes,
                                       const std::vector<CQueryMark>& marks);

// The comparisons that the query bar builds from its controls.
enum class QueryOperator {
    kLess,
    kLessOrEqual,
    kGreater,
    kGreaterOrEqual,
    kEqual,
    kNotEqual,
    kBetween,
    kOneOf,
    kContains
};

// The expression of one condition on an attribute: the name in backquotes unless it is a
// plain name, texts quoted for a categorical attribute and numbers as typed. Between takes
// the first two values; one of a list takes every value.
std::string QueryConditionText(const std::string& attribute, bool numeric, QueryOperator op,
                               const std::vector<std::string>& values);

// Per column, per mark: how many of the column's elements (attribute element indices)
// match.
std::vector<std::vector<int>> QueryCountsPerColumn(
    const std::vector<std::vector<int>>& columnElements, const std::vector<CQueryMark>& marks);
