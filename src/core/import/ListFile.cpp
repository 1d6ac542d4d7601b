#include "core/import/ListFile.h"

#include <array>
#include <map>

#include "core/import/DistinctNames.h"
#include "core/import/LineReader.h"

namespace {

constexpr std::uint32_t kBucketCount = 17;

// The distinct set names in the table's visiting order.
std::vector<std::string> VisitingOrder(const std::vector<std::string>& namesInFirstSeenOrder) {
    std::array<std::vector<std::string>, kBucketCount> chains;
    for (const std::string& name : namesInFirstSeenOrder) {
        chains[HashKey(name) % kBucketCount].push_back(name);
    }
    std::vector<std::string> order;
    order.reserve(namesInFirstSeenOrder.size());
    for (const auto& chain : chains) {
        // New names go to the front of their chain, so the newest is visited first.
        order.insert(order.end(), chain.rbegin(), chain.rend());
    }
    return order;
}

}  // namespace

std::uint32_t HashKey(const std::string& key) {
    std::uint32_t hash = 0;
    for (const char byte : key) {
        hash = hash * 33 + static_cast<std::uint32_t>(
                               static_cast<std::int32_t>(static_cast<signed char>(byte)));
    }
    return hash;
}

std::optional<std::vector<CNamedElements>> ReadListFile(const std::string& path,
                                                        CInputNotes* notes) {
    // Elements of each set in line order; equal names gather in one entry, which gives
    // the same grouping as a multimap ordered by name with insertion order kept.
    std::map<std::string, CDistinctNames> elementsOfSet;
    std::vector<std::string> firstSeenOrder;
    CInputNotes found;
    const bool opened = ReadTextFile(path, found, [&](CLineReader& reader) {
        elementsOfSet.clear();
        firstSeenOrder.clear();
        std::vector<std::string> fields;
        std::string setName;
        while (reader.ReadFields(fields)) {
            if (fields.size() >= 2) {
                setName = fields[1];
            }
            auto [entry, inserted] = elementsOfSet.try_emplace(setName);
            if (inserted) {
                firstSeenOrder.push_back(setName);
            }
            entry->second.Add(fields[0]);
        }
    });
    std::vector<CNamedElements> sets;
    for (const std::string& name : VisitingOrder(firstSeenOrder)) {
        CDistinctNames& elements = elementsOfSet[name];
        found.mergedRepeats += elements.MergedRepeats();
        const int merged = elements.MergedRepeats();
        sets.push_back({name, elements.Take(), merged});
    }
    if (notes != nullptr) {
        *notes = found;
    }
    if (!opened || !found.error.empty()) {
        return std::nullopt;
    }
    return sets;
}
