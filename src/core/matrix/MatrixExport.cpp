#include "core/matrix/MatrixExport.h"

namespace {

void AppendLine(std::string& text, const CSetCollection& collection, const std::string& name,
                const MembershipBits& bits, int count) {
    text += name;
    text += '\t';
    text += FormatMemberships(collection, bits, count);
    text += '\n';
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
            text += set != nullptr ? set->name : std::string();
            text += '}';
        },
        [&] { text += ", "; });
    return text;
}

namespace {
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
    ForEachWrittenMembership(
        bits, count, [&](int k) { length += NameAt(names, k).size() + 2; }, [&] { length += 2; });
    return length;
}

std::string SetElementsText(const CSetCollection& collection, int setIndex) {
    const CSet* set = collection.GetSet(setIndex);
    std::string text;
    if (set == nullptr) {
        return text;
    }
    for (std::size_t j = 0; j < set->elements.size(); ++j) {
        AppendLine(text, collection, set->elements[j], set->membership[j], set->membershipCount[j]);
    }
    return text;
}

std::string ColumnElementsText(const CPermMatrix& matrix, const CSetCollection& collection,
                               int column) {
    std::string text;
    if (column < 0 || column >= matrix.GetColumnCount()) {
        return text;
    }
    const std::size_t c = static_cast<std::size_t>(column);
    AppendLine(text, collection, matrix.Elements()[c], matrix.Membership()[c],
               matrix.MembershipCounts()[c]);
    const CColumnGroup& group = matrix.ColumnGroups()[c];
    for (int m = group.firstMember; m < group.firstMember + group.extra; ++m) {
        const std::size_t u =
            static_cast<std::size_t>(matrix.GroupMembers()[static_cast<std::size_t>(m)]);
        AppendLine(text, collection, matrix.UniverseNames()[u], matrix.UniverseBits()[u],
                   matrix.UniverseCounts()[u]);
    }
    return text;
}
