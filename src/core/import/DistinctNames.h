#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The names of one set as a reader collects them: each name once, in the order first seen,
// with a count of the repeats merged. A set holds each element once, and memory follows the
// distinct names however often a name repeats. Every line of a file passes through here, so
// the names sit in an open-addressing table of (hash, index) slots probed linearly, kept at
// most half full.
class CDistinctNames {
public:
    // Adds the name unless the set holds it already.
    void Add(std::string_view name);
    int MergedRepeats() const { return mergedRepeats_; }
    std::size_t Size() const { return names_.size(); }
    // The names in first-seen order; leaves the collector empty.
    std::vector<std::string> Take();

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t index = kEmpty;
    };
    void Grow();

    std::vector<std::string> names_;
    std::vector<Slot> slots_;  // a power of two in size, or empty
    int mergedRepeats_ = 0;
};
