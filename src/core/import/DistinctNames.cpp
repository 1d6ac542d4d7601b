/*
 * Collects distinct names through a hash table whose slots point into the list of names by index.
 * Add() either appends a new name or counts a repeat, and Grow() rebuilds only the slots, so
 * indices stay valid.
 */
#include "core/import/DistinctNames.h"

#include <algorithm>
#include <functional>
#include <utility>

void CDistinctNames::Add(std::string_view name) {
    // Growing first guarantees a free slot, without which the probe loop could run forever. With
    // 64 slots, the 33rd name triggers it (66 > 64).
    if (2 * (names_.size() + 1) > slots_.size()) {
        Grow();
    }
    const std::uint64_t hash = std::hash<std::string_view>{}(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        Slot& slot = slots_[s];
        if (slot.index == kEmpty) {
            slot = {hash, static_cast<std::uint32_t>(names_.size())};
            names_.emplace_back(name);
            return;
        }
        // Comparing hashes first avoids most string comparisons.
        if (slot.hash == hash && names_[slot.index] == name) {
            ++mergedRepeats_;
            return;
        }
    }
}

void CDistinctNames::Grow() {
    const std::size_t size = slots_.empty() ? 64 : 2 * slots_.size();
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index == kEmpty) {
            continue;
        }
        // Stored names are already distinct, so reinserting needs only the saved hash and a free
        // slot.
        std::size_t s = slot.hash & mask;
        while (slots_[s].index != kEmpty) {
            s = (s + 1) & mask;
        }
        slots_[s] = slot;
    }
}

std::vector<std::string> CDistinctNames::Take() {
    slots_.clear();
    mergedRepeats_ = 0;
    return std::exchange(names_, {});
}
