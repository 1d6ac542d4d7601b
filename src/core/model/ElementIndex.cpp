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

// New names are spread over shards by the top bits of their hash (the table probes by the
// low ones); each shard numbers its names in order of first occurrence on its own thread.
constexpr int kShardBits = 4;
constexpr std::size_t kShards = std::size_t{1} << kShardBits;

std::size_t ShardOf(std::uint64_t hash) {
    return static_cast<std::size_t>(hash >> (64 - kShardBits));
}

// One shard's new names: a local number per name and where each first occurred.
class CShardNames {
public:
    struct First {
        std::size_t list;
        std::size_t position;
    };

    std::uint32_t Number(std::string_view name, std::uint64_t hash, First at) {
        if ((names_.size() + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t number = slots_[i];
            if (number == kFree) {
                slots_[i] = static_cast<std::uint32_t>(names_.size());
                names_.push_back({name, hash, at});
                return slots_[i];
            }
            if (names_[number].hash == hash && names_[number].name == name) {
                return number;
            }
        }
    }

    struct Name {
        std::string_view name;
        std::uint64_t hash;
        First first;
    };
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

}  // namespace

// Known names are looked up side by side; the new ones are numbered per shard, and the
// shards' numbers are then turned into ids in order of first occurrence, which is the order
// in which one Intern after another would have added them.
std::vector<std::vector<std::uint32_t>> CElementIndex::InternAll(
    const std::vector<const std::vector<std::string>*>& lists) {
    const int listCount = static_cast<int>(lists.size());
    std::vector<std::vector<std::uint32_t>> ids(lists.size());
    std::vector<std::vector<std::uint64_t>> hashes(lists.size());
    // Per list and shard, the positions of names that were not interned before.
    std::vector<std::array<std::vector<std::uint32_t>, kShards>> fresh(lists.size());
    ParallelFor(0, listCount, ParallelThreads(), [&](int l) {
        const std::vector<std::string>& names = *lists[static_cast<std::size_t>(l)];
        std::vector<std::uint32_t>& listIds = ids[static_cast<std::size_t>(l)];
        std::vector<std::uint64_t>& listHashes = hashes[static_cast<std::size_t>(l)];
        listIds.resize(names.size());
        listHashes.resize(names.size());
        for (std::size_t j = 0; j < names.size(); ++j) {
            listHashes[j] = std::hash<std::string_view>{}(names[j]);
            listIds[j] = Find(names[j], listHashes[j]);
            if (listIds[j] == kEmptySlot) {
                fresh[static_cast<std::size_t>(l)][ShardOf(listHashes[j])].push_back(
                    static_cast<std::uint32_t>(j));
            }
        }
    });
    std::array<CShardNames, kShards> shards;
    ParallelFor(0, static_cast<int>(kShards), ParallelThreads(), [&](int s) {
        CShardNames& shard = shards[static_cast<std::size_t>(s)];
        for (std::size_t l = 0; l < lists.size(); ++l) {
            for (const std::uint32_t j : fresh[l][static_cast<std::size_t>(s)]) {
                ids[l][j] = shard.Number((*lists[l])[j], hashes[l][j], {l, j});
            }
        }
    });
    struct NewName {
        CShardNames::First first;
        std::size_t shard;
        std::uint32_t number;
    };
    std::vector<NewName> newNames;
    for (std::size_t s = 0; s < kShards; ++s) {
        const auto& names = shards[s].Names();
        for (std::size_t number = 0; number < names.size(); ++number) {
            newNames.push_back({names[number].first, s, static_cast<std::uint32_t>(number)});
        }
    }
    std::sort(newNames.begin(), newNames.end(), [](const NewName& a, const NewName& b) {
        return a.first.list != b.first.list ? a.first.list < b.first.list
                                            : a.first.position < b.first.position;
    });
    std::array<std::vector<std::uint32_t>, kShards> idOfNumber;
    for (std::size_t s = 0; s < kShards; ++s) {
        idOfNumber[s].resize(shards[s].Names().size());
    }
    for (const NewName& added : newNames) {
        const CShardNames::Name& name = shards[added.shard].Names()[added.number];
        idOfNumber[added.shard][added.number] = Add(name.name, name.hash);
    }
    ParallelFor(0, listCount, ParallelThreads(), [&](int l) {
        const std::size_t list = static_cast<std::size_t>(l);
        for (std::size_t s = 0; s < kShards; ++s) {
            for (const std::uint32_t j : fresh[list][s]) {
                ids[list][j] = idOfNumber[s][ids[list][j]];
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
