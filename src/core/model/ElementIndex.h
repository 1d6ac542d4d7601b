#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/MembershipBits.h"

// Every distinct element name of the collection with a dense id and the mask of the
// sets that hold it. Names compare byte for byte, so "Abc" and "abc" are two elements.
// Loading looks up every element once, so the names sit in an open-addressing table of
// (hash, id) slots probed linearly, kept at most half full.
class CElementIndex {
public:
    void Clear();
    // Forgets which sets hold each name but keeps the names and their ids.
    void ClearMasks();
    std::uint32_t Intern(std::string_view name);
    // Interns every name of every list, list after list, with the ids that Intern would give
    // them one after another, on several threads: entry l of the result holds the ids of
    // list l.
    std::vector<std::vector<std::uint32_t>> InternAll(
        const std::vector<const std::vector<std::string>*>& lists);
    MembershipBits& SetsHolding(std::uint32_t id) { return setsOfId_[id]; }
    const MembershipBits& SetsHolding(std::uint32_t id) const { return setsOfId_[id]; }

private:
    static constexpr std::uint32_t kEmptySlot = UINT32_MAX;
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t id = kEmptySlot;
    };

    void Grow();
    // Makes room for count names in all, so that adding them does not grow the table.
    void Reserve(std::size_t count);
    // The id of a name with the given hash, kEmptySlot when it is not interned.
    std::uint32_t Find(std::string_view name, std::uint64_t hash) const;
    std::uint32_t Add(std::string_view name, std::uint64_t hash);

    std::vector<Slot> slots_;  // a power of two in size
    std::vector<std::string> names_;
    std::vector<MembershipBits> setsOfId_;
};
