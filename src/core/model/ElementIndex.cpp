#include "core/model/ElementIndex.h"

#include <algorithm>
#include <functional>

#include "core/model/ParallelFor.h"

void CElementIndex::Clear() {
    slots_.clear();
    names_.clear();
    setsOfId_.clear();
}

void CElementIndex::ClearMasks() {
    std::fill(setsOfId_.begin(), setsOfId_.end(), MembershipBits{});
}

std::uint32_t CElementIndex::Intern(std::string_view name) {
    const std::uint64_t hash = std::hash<std::string_view>{}(name);
    const std::uint32_t id = Find(name, hash);
    return id != kEmptySlot ? id : Add(name, hash);
}

std::uint32_t CElementIndex::Find(std::string_view name, std::uint64_t hash) const {
    if (slots_.empty()) {
        return kEmptySlot;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.id == kEmptySlot || (slot.hash == hash && names_[slot.id] == name)) {
            return slot.id;
        }
    }
}

// For a name that Find did not find.
std::uint32_t CElementIndex::Add(std::string_view name, std::uint64_t hash) {
    if ((names_.size() + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].id != kEmptySlot) {
        i = (i + 1) & mask;
    }
    slots_[i] = {hash, static_cast<std::uint32_t>(names_.size())};
    names_.emplace_back(name);
    setsOfId_.emplace_back();
    return slots_[i].id;
}

namespace {

// One block's distinct names, numbered from 0 in order of first occurrence, with their hashes.
class CBlockNames {
public:
    struct Name {
        std::string_view name;
        std::uint64_t hash;
    };

    std::uint32_t Number(std::string_view name) {
        const std::uint64_t hash = std::hash<std::string_view>{}(name);
        if ((names_.size() + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t number = slots_[i];
            if (number == kFree) {
                slots_[i] = static_cast<std::uint32_t>(names_.size());
                names_.push_back({name, hash});
                return slots_[i];
            }
            if (names_[number].hash == hash && names_[number].name == name) {
                return number;
            }
        }
    }

    const std::vector<Name>& Names() const { return names_; }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;

    void Grow() {
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), kFree);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t number = 0; number < names_.size(); ++number) {
            std::size_t i = names_[number].hash & mask;
            while (slots_[i] != kFree) {
                i = (i + 1) & mask;
            }
            slots_[i] = static_cast<std::uint32_t>(number);
        }
    }

    std::vector<std::uint32_t> slots_;
    std::vector<Name> names_;
};

// Cuts the lists into at most blockCount runs of consecutive lists with about the same
// number of names each: entry b is the first list of block b, the last entry the list count.
std::vector<std::size_t> BlockBounds(const std::vector<const std::vector<std::string>*>& lists,
                                     std::size_t blockCount) {
    std::size_t total = 0;
    for (const auto* list : lists) {
        total += list->size();
    }
    std::vector<std::size_t> bounds{0};
    std::size_t done = 0;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        done += lists[l]->size();
        if (l + 1 < lists.size() && done * blockCount >= total * bounds.size()) {
            bounds.push_back(l + 1);
        }
    }
    bounds.push_back(lists.size());
    return bounds;
}

}  // namespace

// The lists are cut into blocks of consecutive lists, and each block numbers its own names
// on a thread of its own, sharing nothing. The blocks' distinct names are then interned block
// after block, each in its order of first occurrence. A name first occurs overall in the
// first block that holds it, at its first occurrence there, so this adds the new names in
// the order that one Intern after another would, and gives every name the same id; the
// serial part sees each distinct name once per block instead of at every occurrence.
std::vector<std::vector<std::uint32_t>> CElementIndex::InternAll(
    const std::vector<const std::vector<std::string>*>& lists) {
    const std::vector<std::size_t> bounds = BlockBounds(lists, ParallelThreads());
    const int blockCount = static_cast<int>(bounds.size() - 1);
    std::vector<std::vector<std::uint32_t>> ids(lists.size());
    std::vector<CBlockNames> blocks(static_cast<std::size_t>(blockCount));
    // Each list's ids are first the numbers of its block's names.
    ParallelFor(0, blockCount, ParallelThreads(), [&](int b) {
        CBlockNames& block = blocks[static_cast<std::size_t>(b)];
        for (std::size_t l = bounds[static_cast<std::size_t>(b)];
             l < bounds[static_cast<std::size_t>(b) + 1]; ++l) {
            ids[l].reserve(lists[l]->size());
            for (const std::string& name : *lists[l]) {
                ids[l].push_back(block.Number(name));
            }
        }
    });
    std::vector<std::vector<std::uint32_t>> idOfNumber(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        idOfNumber[b].reserve(blocks[b].Names().size());
        for (const CBlockNames::Name& name : blocks[b].Names()) {
            const std::uint32_t id = Find(name.name, name.hash);
            idOfNumber[b].push_back(id != kEmptySlot ? id : Add(name.name, name.hash));
        }
    }
    ParallelFor(0, blockCount, ParallelThreads(), [&](int b) {
        const std::vector<std::uint32_t>& idOf = idOfNumber[static_cast<std::size_t>(b)];
        for (std::size_t l = bounds[static_cast<std::size_t>(b)];
             l < bounds[static_cast<std::size_t>(b) + 1]; ++l) {
            for (std::uint32_t& id : ids[l]) {
                id = idOf[id];
            }
        }
    });
    return ids;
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
