/*
 * Gives each new name the next free id, which is also its slot in the mask vector, so the map and
 * the vector must grow and be emptied together.
 */
#include "model/ElementIndex.h"

#include <algorithm>

void CElementIndex::Clear() {
    idOfName_.clear();
    setsOfId_.clear();
}

void CElementIndex::ClearMasks() { std::fill(setsOfId_.begin(), setsOfId_.end(), MembershipBits{}); }

std::uint32_t CElementIndex::Intern(const std::string& name) {
    auto [it, inserted] = idOfName_.try_emplace(name, static_cast<std::uint32_t>(setsOfId_.size()));
    if (inserted) {
        setsOfId_.emplace_back();
    }
    return it->second;
}
