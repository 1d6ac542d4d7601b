#include "core/model/ElementIndex.h"

#include <algorithm>
#include <array>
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

// One block's distinct names, numbered from 0 in order of first occurrence, with their
// hashes. Almost every lookup finds a name seen before, so the table is laid out for that:
// a slot holds the number with the upper half of the hash, which settles most probes
// without looking further, and the names are copied one after another into a store of
// their own, close together, where the first occurrences lie all over the block's lists.
class CBlockNames {
public:
    // Asks the processor for the slot where a name of this hash is looked for first, so that
    // a lookup a few names later finds it at hand.
    void Prefetch(std::uint64_t hash) const {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
        }
    }

    std::uint32_t Number(std::string_view name, std::uint64_t hash) {
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        if ((names_.size() + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot slot = slots_[i];
            if (slot.number == kFree) {
                const auto number = static_cast<std::uint32_t>(names_.size());
                slots_[i] = {tag, number};
                names_.push_back({hash, bytes_.size(), name.size()});
                bytes_.append(name);
                return number;
            }
            if (slot.tag == tag && Name(slot.number) == name) {
                return slot.number;
            }
        }
    }

    std::size_t Count() const { return names_.size(); }
    std::string_view Name(std::size_t number) const {
        return std::string_view(bytes_).substr(names_[number].offset, names_[number].length);
    }
    std::uint64_t Hash(std::size_t number) const { return names_[number].hash; }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t number = kFree;
    };
    struct Entry {
        std::uint64_t hash;
        std::size_t offset;
        std::size_t length;
    };

    void Grow() {
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), Slot{});
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t number = 0; number < names_.size(); ++number) {
            const std::uint64_t hash = names_[number].hash;
            std::size_t i = hash & mask;
            while (slots_[i].number != kFree) {
                i = (i + 1) & mask;
            }
            slots_[i] = {static_cast<std::uint32_t>(hash >> 32),
                         static_cast<std::uint32_t>(number)};
        }
    }

    std::vector<Slot> slots_;
    std::vector<Entry> names_;
    std::string bytes_;
};

// The block's numbers of the names, each name's first slot asked for a few names ahead.
void NumberNames(const std::vector<std::string>& names, CBlockNames& block,
                 std::vector<std::uint32_t>& numbers) {
    constexpr std::size_t kAhead = 8;
    std::array<std::uint64_t, kAhead> hashes{};
    for (std::size_t j = 0; j < std::min(kAhead, names.size()); ++j) {
        hashes[j] = std::hash<std::string_view>{}(names[j]);
        block.Prefetch(hashes[j]);
    }
    numbers.reserve(names.size());
    for (std::size_t j = 0; j < names.size(); ++j) {
        const std::uint64_t hash = hashes[j % kAhead];
        if (j + kAhead < names.size()) {
            hashes[j % kAhead] = std::hash<std::string_view>{}(names[j + kAhead]);
            block.Prefetch(hashes[j % kAhead]);
        }
        numbers.push_back(block.Number(names[j], hash));
    }
}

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
// the order that one Intern after another would, and gives every name the same id. Only the
// adding is serial, and it sees each new name once instead of at every occurrence.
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
            NumberNames(*lists[l], block, ids[l]);
        }
    });
    // Entry n of a block's list: the id of the block's name n, kEmptySlot while unknown.
    std::vector<std::vector<std::uint32_t>> idOfNumber(blocks.size());
    const auto lookUp = [&](int b) {
        const CBlockNames& block = blocks[static_cast<std::size_t>(b)];
        std::vector<std::uint32_t>& idOf = idOfNumber[static_cast<std::size_t>(b)];
        idOf.resize(block.Count(), kEmptySlot);
        for (std::size_t n = 0; n < block.Count(); ++n) {
            if (idOf[n] == kEmptySlot) {
                idOf[n] = Find(block.Name(n), block.Hash(n));
            }
        }
    };
    const auto internUnknown = [&](std::size_t b) {
        const CBlockNames& block = blocks[b];
        const std::vector<std::uint32_t>& idOf = idOfNumber[b];
        Reserve(names_.size() +
                static_cast<std::size_t>(std::count(idOf.begin(), idOf.end(), kEmptySlot)));
        for (std::size_t n = 0; n < block.Count(); ++n) {
            std::uint32_t& id = idOfNumber[b][n];
            if (id == kEmptySlot) {
                id = Find(block.Name(n), block.Hash(n));
            }
            if (id == kEmptySlot) {
                id = Add(block.Name(n), block.Hash(n));
            }
        }
    };
    // Most names of a collection turn up in its first block already: once those are in,
    // the other blocks look their names up side by side, and only what is still unknown
    // is interned one after another.
    ParallelFor(0, blockCount, ParallelThreads(), lookUp);
    internUnknown(0);
    ParallelFor(1, blockCount, ParallelThreads(), lookUp);
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        internUnknown(b);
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

void CElementIndex::Reserve(std::size_t count) {
    while (count * 2 > slots_.size()) {
        Grow();
    }
    if (count > names_.capacity()) {
        names_.reserve(std::max(count, 2 * names_.capacity()));
        setsOfId_.reserve(names_.capacity());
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
