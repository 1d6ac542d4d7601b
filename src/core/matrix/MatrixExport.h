#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/matrix/PermMatrix.h"
#include "core/model/MembershipBits.h"
#include "core/model/SetCollection.h"

// The sets whose bits are set, as "{A}, {B}, {C}" in collection order, stopping after the
// count-th set written.
std::string FormatMemberships(const CSetCollection& collection, const MembershipBits& bits,
                              int count);

// How FormatMemberships walks the bits: name(k) for each set written, separator() between.
template <typename Name, typename Separator>
void ForEachWrittenMembership(const MembershipBits& bits, int count, Name&& name,
                              Separator&& separator) {
    // Word by word, from the lowest set bit up: a long list holds thousands of masks.
    int written = 0;
    for (int w = 0; w < kMaxSets / 64; ++w) {
        for (std::uint64_t word = bits.Word(w); word != 0; word &= word - 1) {
            name(w * 64 + std::countr_zero(word));
            if (++written == count) {
                return;
            }
            separator();
        }
    }
}

// FormatMemberships with the set names taken from names (index = set index; missing ones
// empty), and the length of that text without writing it.
std::string FormatMemberships(const std::vector<std::string>& names, const MembershipBits& bits,
                              int count);
std::size_t FormattedMembershipsLength(const std::vector<std::string>& names,
                                       const MembershipBits& bits, int count);

class CElementAttributes;

// What "Export element information about this set" writes: one line per element of the
// set, in its element order: name, TAB, its memberships. Empty when there is no such set.
// With attributes loaded, each line goes on with the element's value of every attribute
// (empty where it has none), after a header line naming the columns.
std::string SetElementsText(const CSetCollection& collection, int setIndex,
                            const CElementAttributes* attributes = nullptr);

// What "Export set information about this element" writes: the column's first element,
// then each further element of the column in universe order, with the attribute values
// as above. Empty for no such column.
std::string ColumnElementsText(const CPermMatrix& matrix, const CSetCollection& collection,
                               int column, const CElementAttributes* attributes = nullptr);
