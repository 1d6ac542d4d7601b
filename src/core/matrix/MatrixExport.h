#pragma once

#include <string>

#include "core/matrix/PermMatrix.h"
#include "core/model/MembershipBits.h"
#include "core/model/SetCollection.h"

// The sets whose bits are set, as "{A}, {B}, {C}" in collection order, stopping after the
// count-th set written.
std::string FormatMemberships(const CSetCollection& collection, const MembershipBits& bits,
                              int count);

// What "Export element information about this set" writes: one line per element of the
// set, in its element order: name, TAB, its memberships. Empty when there is no such set.
std::string SetElementsText(const CSetCollection& collection, int setIndex);

// What "Export set information about this element" writes: the column's first element,
// then each further element of the column in universe order. Empty for no such column.
std::string ColumnElementsText(const CPermMatrix& matrix, const CSetCollection& collection,
                               int column);
