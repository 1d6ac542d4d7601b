/*
 * Builds tab-separated export text for the elements of a set or of a matrix column, and formats
 * membership masks as brace-enclosed set names. Both exports start with the optional header and
 * then append one line per element through the same helper, so their layouts agree. The formatters
 * and the length count share one walk over the mask bits, which keeps the predicted length equal
 * to the text written.
 */
#include "core/matrix/MatrixExport.h"

#include "core/attributes/ElementAttributes.h"

namespace {

// A null pointer and an empty attribute table count alike, and header and lines both ask here, so
// they gain attribute columns together.
bool HasAttributes(const CElementAttributes* attributes) {
    return attributes != nullptr && !attributes->Empty();
}

void AppendLine(std::string& text, const CSetCollection& collection, const std::string& name,
                const MembershipBits& bits, int count, const CElementAttributes* attributes) {
    text += name;
    text += '\t';
    text += FormatMemberships(collection, bits, count);
    if (HasAttributes(attributes)) {
        for (const std::string& value : attributes->TextsOf(name)) {
            // The tab goes in before the value, so an empty value still holds its column.
            text += '\t';
            text += value;
        }
    }
    text += '\n';
}

// Without attributes the export stays as it always was, without a header.
std::string HeaderLine(const CElementAttributes* attributes) {
    if (!HasAttributes(attributes)) {
        return {};
    }
    std::string header = "element\tsets";
    for (int c = 0; c < attributes->ColumnCount(); ++c) {
        header += '\t';
        header += attributes->Column(c).name;
    }
    return header + '\n';
}

}  // namespace

std::string FormatMemberships(const CSetCollection& collection, const MembershipBits& bits,
                              int count) {
    std::string text;
    ForEachWrittenMembership(
        bits, count,
        [&](int k) {
            const CSet* set = collection.GetSet(k);
            text += '{';
            // A set that is not found still writes "{}", so the number of entries matches the bits
            // walked.
            text += set != nullptr ? set->name : std::string();
            text += '}';
        },
        [&] { text += ", "; });
    return text;
}

namespace {
// Returns a reference, so the fallback is static: it must outlive the call.
const std::string& NameAt(const std::vector<std::string>& names, int k) {
    static const std::string none;
    return static_cast<std::size_t>(k) < names.size() ? names[static_cast<std::size_t>(k)] : none;
}
}  // namespace

std::string FormatMemberships(const std::vector<std::string>& names, const MembershipBits& bits,
                              int count) {
    std::string text;
    ForEachWrittenMembership(
        bits, count, [&](int k) { text += '{' + NameAt(names, k) + '}'; }, [&] { text += ", "; });
    return text;
}

std::size_t FormattedMembershipsLength(const std::vector<std::string>& names,
                                       const MembershipBits& bits, int count) {
    std::size_t length = 0;
    // The 2 added to each name is its braces, the other 2 is the ", " between names: "A" and "BC"
    // give 3 + 2 + 4 = 9, the length of "{A}, {BC}".
    ForEachWrittenMembership(
        bits, count, [&](int k) { length += NameAt(names, k).size() + 2; }, [&] { length += 2; });
    return length;
}

std::string SetElementsText(const CSetCollection& collection, int setIndex,
                            const CElementAttributes* attributes) {
    const CSet* set = collection.GetSet(setIndex);
    if (set == nullptr) {
        return {};
    }
    std::string text = HeaderLine(attributes);
    // Names, masks and counts are parallel arrays: entry j of each describes the same element.
    for (std::size_t j = 0; j < set->elements.size(); ++j) {
        AppendLine(text, collection, set->elements[j], set->membership[j], set->membershipCount[j],
                   attributes);
    }
    return text;
}

std::string ColumnElementsText(const CPermMatrix& matrix, const CSetCollection& collection,
                               int column, const CElementAttributes* attributes) {
    if (column < 0 || column >= matrix.GetColumnCount()) {
        return {};
    }
    std::string text = HeaderLine(attributes);
    const std::size_t c = static_cast<std::size_t>(column);
    AppendLine(text, collection, matrix.Elements()[c], matrix.Membership()[c],
               matrix.MembershipCounts()[c], attributes);
    const CColumnGroup& group = matrix.ColumnGroups()[c];
    // The group is a run in GroupMembers, whose entries index the universe arrays: firstMember 5
    // with extra 2 reads entries 5 and 6, and extra 0 adds no line.
    for (int m = group.firstMember; m < group.firstMember + group.extra; ++m) {
        const std::size_t u =
            static_cast<std::size_t>(matrix.GroupMembers()[static_cast<std::size_t>(m)]);
        AppendLine(text, collection, matrix.UniverseNames()[u], matrix.UniverseBits()[u],
                   matrix.UniverseCounts()[u], attributes);
    }
    return text;
}
