#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/MembershipBits.h"

// The masks and counts of one set's elements.
struct CReferenceMasks {
    std::vector<MembershipBits> membership;
    std::vector<std::uint8_t> membershipCount;
};

// The straightforward membership marking, kept as the reference for the fast one: sets
// are added one by one, and each added set is compared with every earlier set by a merge
// walk over the two ordered sets of distinct names.
std::vector<CReferenceMasks> ReferenceMembershipWalk(
    const std::vector<std::vector<std::string>>& setsInOrder);
