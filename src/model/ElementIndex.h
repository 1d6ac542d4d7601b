#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/MembershipBits.h"

// Every distinct element name of the collection with a dense id and the mask of the
// sets that hold it. Names compare byte for byte, so "Abc" and "abc" are two elements.
class CElementIndex {
public:
    void Clear();
    // Forgets which sets hold each name but keeps the names and their ids.
    void ClearMasks();
    std::uint32_t Intern(const std::string& name);
    MembershipBits& SetsHolding(std::uint32_t id) { return setsOfId_[id]; }
    const MembershipBits& SetsHolding(std::uint32_t id) const { return setsOfId_[id]; }
    std::size_t Size() const { return setsOfId_.size(); }

private:
    std::unordered_map<std::string, std::uint32_t> idOfName_;
    std::vector<MembershipBits> setsOfId_;
};
