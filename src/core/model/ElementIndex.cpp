#include "core/model/ElementIndex.h"

#include <algorithm>
#include <functional>

void CElementIndex::Clear() {
    slots_.clear();
    names_.clear();
    setsOfId_.clear();
}

void CElementIndex::ClearMasks() {
    std::fill(setsOfId_.begin(), setsOfId_.end(), MembershipBits{});
}

std::uint32_t CElementIndex::Intern(std::string_view name) {
    if ((names_.size() + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::uint64_t hash = std::hash<std::string_view>{}(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.id == kEmptySlot) {
            slot = {hash, static_cast<std::uint32_t>(names_.size())};
            names_.emplace_back(name);
            setsOfId_.emplace_back();
            return slot.id;
        }
        if (slot.hash == hash && names_[slot.id] == name) {
            return slot.id;
        }
    }
}

void CElementIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, old.size() * 2), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id == kEmptySlot) {
            continue;
        }
        std::size_t i = slot.hash & mask;
        while (slots_[i].id != kEmptySlot) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
    }
}
