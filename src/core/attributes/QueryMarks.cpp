#include "core/attributes/QueryMarks.h"

#include <array>
#include <variant>

#include "core/attributes/ElementAttributes.h"

COLORREF QueryMarkColour(std::size_t slot) {
    // Strong colours that the bars' blue and the greys of the views do not take.
    static constexpr std::array<COLORREF, kMaxQueryMarks> kColours = {
        Rgb(255, 140, 0), Rgb(200, 0, 160), Rgb(0, 160, 140), Rgb(150, 90, 20)};
    return kColours[slot % kColours.size()];
}

std::optional<CQueryError> AddQueryMark(std::vector<CQueryMark>& marks,
                                        const CElementAttributes& attributes,
                                        const std::string& text) {
    if (marks.size() >= kMaxQueryMarks) {
        return CQueryError{1, "at most " + std::to_string(kMaxQueryMarks) + " queries at once"};
    }
    auto parsed = CAttributeQuery::Parse(text, attributes);
    if (auto* error = std::get_if<CQueryError>(&parsed)) {
        return *error;
    }
    marks.push_back({text, QueryMarkColour(marks.size()),
                     std::get<CAttributeQuery>(parsed).Evaluate(attributes)});
    return std::nullopt;
}

std::vector<std::vector<int>> QueryCountsPerColumn(
    const std::vector<std::vector<int>>& columnElements, const std::vector<CQueryMark>& marks) {
    std::vector<std::vector<int>> counts(columnElements.size(), std::vector<int>(marks.size()));
    for (std::size_t c = 0; c < columnElements.size(); ++c) {
        for (std::size_t q = 0; q < marks.size(); ++q) {
            for (const int e : columnElements[c]) {
                counts[c][q] += marks[q].matches[static_cast<std::size_t>(e)];
            }
        }
    }
    return counts;
}
