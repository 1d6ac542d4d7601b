/*
 * Turns query texts into marks, which hold one match flag per attribute element, and sums those
 * flags up for the views. MakeQueryMark parses and evaluates a text for both adding and
 * re-evaluating. The counting functions then look up an element's index by name and pack its
 * matches into a bit mask whose bit q belongs to the mark at position q. Flags are tied to the
 * element indices they were evaluated against, so marks must be re-evaluated after the attributes
 * are joined to other elements, before the counts are read again.
 */
#include "core/attributes/QueryMarks.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <variant>

#include "core/attributes/ElementAttributes.h"
#include "core/diagrams/DiagramModel.h"
#include "core/model/SetCollection.h"

// Slots past the last wrap round, so slot 5 takes the colour of slot 1. The array's length follows
// kMaxQueryMarks: raising that constant without adding colours here leaves the new slots at 0,
// which is black.
COLORREF QueryMarkColour(std::size_t slot) {
    // Strong colours that the bars' blue and the greys of the views do not take.
    static constexpr std::array<COLORREF, kMaxQueryMarks> kColours = {
        Rgb(255, 140, 0), Rgb(200, 0, 160), Rgb(0, 160, 140), Rgb(150, 90, 20)};
    return kColours[slot % kColours.size()];
}

std::variant<CQueryMark, CQueryError> MakeQueryMark(const CElementAttributes& attributes,
                                                    const std::string& text, COLORREF colour) {
    auto parsed = CAttributeQuery::Parse(text, attributes);
    if (auto* error = std::get_if<CQueryError>(&parsed)) {
        return *error;
    }
    return CQueryMark{text, colour, std::get<CAttributeQuery>(parsed).Evaluate(attributes)};
}

std::optional<CQueryError> AddQueryMark(std::vector<CQueryMark>& marks,
                                        const CElementAttributes& attributes,
                                        const std::string& text) {
    // Checked before parsing, so a full list reports the limit even when the text is also invalid.
    // The limit must stay at 8 or below for each mark to have a bit in the masks.
    if (marks.size() >= kMaxQueryMarks) {
        return CQueryError{1, "at most " + std::to_string(kMaxQueryMarks) + " queries at once"};
    }
    auto made = MakeQueryMark(attributes, text, QueryMarkColour(marks.size()));
    if (auto* error = std::get_if<CQueryError>(&made)) {
        return *error;
    }
    // The list is touched only here, once parsing has succeeded, which is what leaves it unchanged
    // on an error.
    marks.push_back(std::move(std::get<CQueryMark>(made)));
    return std::nullopt;
}

std::vector<std::string> ReevaluateQueryMarks(std::vector<CQueryMark>& marks,
                                              const CElementAttributes& attributes) {
    std::vector<std::string> dropped;
    std::vector<CQueryMark> kept;
    for (CQueryMark& mark : marks) {
        // The old colour is passed on instead of one chosen by position, so a mark looks the same
        // after an earlier one is dropped. Its position does change: if the second of three marks
        // goes, the third becomes index 1 and its mask bit moves from 2 to 1.
        auto made = MakeQueryMark(attributes, mark.text, mark.colour);
        if (auto* error = std::get_if<CQueryError>(&made)) {
            dropped.push_back("the query " + mark.text + " is left out: " + error->Text());
        } else {
            kept.push_back(std::move(std::get<CQueryMark>(made)));
        }
    }
    marks = std::move(kept);
    return dropped;
}

std::vector<std::string> QueryElementNames(const CQueryMark& mark,
                                           const CElementAttributes& attributes,
                                           const CSetCollection& collection) {
    // The views point into the collection's own strings, which spares copying every name; they
    // hold only while the collection stays unchanged, here until the function returns.
    std::unordered_set<std::string_view> shown;
    for (int k = 0; k < collection.GetCount(); ++k) {
        if (collection.visibleSets.Test(static_cast<std::size_t>(k))) {
            const CSet& set = *collection.GetSet(k);
            shown.insert(set.elements.begin(), set.elements.end());
        }
    }
    std::vector<std::string> names;
    const std::vector<std::string>& elements = attributes.ElementNames();
    // Bounded by both lengths, because a mark evaluated against other elements may have more or
    // fewer flags than there are names now.
    for (std::size_t e = 0; e < mark.matches.size() && e < elements.size(); ++e) {
        if (mark.matches[e] != 0 && shown.contains(elements[e])) {
            names.push_back(elements[e]);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Bit q when the attribute element matches mark q; marks of other elements (stale) match
// nothing rather than read past their end.
std::uint8_t MaskOfElement(int element, const std::vector<CQueryMark>& marks) {
    std::uint8_t mask = 0;
    if (element < 0) {
        return mask;
    }
    // The mask has eight bits, so a ninth mark would have none. With marks 0 and 2 matching, the
    // result is binary 101, that is 5.
    for (std::size_t q = 0; q < marks.size() && q < 8; ++q) {
        const auto e = static_cast<std::size_t>(element);
        if (e < marks[q].matches.size() && marks[q].matches[e] != 0) {
            mask |= static_cast<std::uint8_t>(1u << q);
        }
    }
    return mask;
}

}  // namespace

std::uint8_t QueryMaskOfElement(const std::string& name, const CElementAttributes& attributes,
                                const std::vector<CQueryMark>& marks) {
    return marks.empty() ? 0 : MaskOfElement(attributes.ElementOf(name), marks);
}

std::vector<std::uint8_t> QueryMaskOfElements(const std::vector<std::string>& names,
                                              const CElementAttributes& attributes,
                                              const std::vector<CQueryMark>& marks) {
    std::vector<std::uint8_t> masks(names.size(), 0);
    if (marks.empty()) {
        return masks;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        masks[i] = MaskOfElement(attributes.ElementOf(names[i]), marks);
    }
    return masks;
}

RegionQueryCounts QueryCountsPerRegion(const CSetCollection& collection, const CDiagramModel& model,
                                       const CElementAttributes& attributes,
                                       const std::vector<CQueryMark>& marks) {
    RegionQueryCounts counts;
    // Sized before the early return, so a caller can index any region and mark even when no sets
    // are shown; the counts are then 0.
    for (std::vector<int>& region : counts) {
        region.assign(marks.size(), 0);
    }
    if (!model.HasSets() || marks.empty()) {
        return counts;
    }
    ForEachDiagramElement(collection, model, [&](int region, const std::string& name) {
        const std::uint8_t mask = MaskOfElement(attributes.ElementOf(name), marks);
        std::vector<int>& shares = counts[static_cast<std::size_t>(region)];
        for (std::size_t q = 0; q < marks.size(); ++q) {
            // Unpacks the mask again: a mask of 5 adds 1, 0 and 1 to the first three marks.
            shares[q] += (mask >> q) & 1u;
        }
    });
    return counts;
}

namespace {

// Doubles the quote inside, as the language reads it back.
std::string Quoted(const std::string& text, char quote) {
    // With a double quote as the quote, a"b becomes "a""b".
    std::string quoted(1, quote);
    for (const char c : text) {
        quoted += c;
        if (c == quote) {
            quoted += quote;
        }
    }
    return quoted + quote;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // For two blanks, 12 and one blank, first is 2 and the last kept position 3, so the length is
    // 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string QueryConditionText(const std::string& attribute, bool numeric, QueryOperator op,
                               const std::vector<std::string>& values) {
    const std::string name = IsPlainQueryName(attribute) ? attribute : Quoted(attribute, '`');
    // A value that was not given counts as empty: nothing at all for a number, a pair of quotes
    // for a text. This lets between ask for its second value without checking the size.
    const auto value = [&](std::size_t i) {
        const std::string v = i < values.size() ? Trimmed(values[i]) : std::string();
        return numeric ? v : Quoted(v, '"');
    };
    switch (op) {
        case QueryOperator::kLess:
            return name + " < " + value(0);
        case QueryOperator::kLessOrEqual:
            return name + " <= " + value(0);
        case QueryOperator::kGreater:
            return name + " > " + value(0);
        case QueryOperator::kGreaterOrEqual:
            return name + " >= " + value(0);
        case QueryOperator::kEqual:
            return name + " == " + value(0);
        case QueryOperator::kNotEqual:
            return name + " != " + value(0);
        case QueryOperator::kBetween:
            return name + " between " + value(0) + " and " + value(1);
        case QueryOperator::kContains:
            // Always quoted, even for a numeric attribute, and not trimmed, since blanks at the
            // ends are part of the text to look for.
            return name + " contains " + Quoted(values.empty() ? "" : values[0], '"');
        case QueryOperator::kOneOf:
            break;
    }
    // Only the one-of case gets here, as the others return. The values red and blue of a
    // categorical attribute give in ("red", "blue"); no values give empty brackets.
    std::string list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        list += (i == 0 ? "" : ", ") + value(i);
    }
    return name + " in (" + list + ")";
}

std::vector<std::vector<int>> QueryCountsPerColumn(
    const std::vector<std::vector<int>>& columnElements, const std::vector<CQueryMark>& marks) {
    std::vector<std::vector<int>> counts(columnElements.size(), std::vector<int>(marks.size()));
    for (std::size_t c = 0; c < columnElements.size(); ++c) {
        for (std::size_t q = 0; q < marks.size(); ++q) {
            for (const int e : columnElements[c]) {
                // Adding the flags counts matches as long as a match is stored as 1. Each index
                // must lie within the flags, and an element listed twice in a column counts twice.
                counts[c][q] += marks[q].matches[static_cast<std::size_t>(e)];
            }
        }
    }
    return counts;
}
