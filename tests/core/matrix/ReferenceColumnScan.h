#pragma once

#include <vector>

#include "core/matrix/ColumnGrouping.h"
#include "core/model/MembershipBits.h"

// The straightforward column building, kept as the reference for the hashed one: for each
// element not yet taken, start a column and scan every later element for an equal masked
// pattern. Quadratic in the number of elements.
CColumnGrouping ReferenceColumnScan(const std::vector<MembershipBits>& bits,
                                    const MembershipBits& mask);
