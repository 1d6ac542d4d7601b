#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The names of one set as a reader collects them: each name once, in the order first seen,
// with a count of the repeats merged. A set holds each element once, and memory follows the
// distinct names however often a name repeats.
class CDistinctNames {
public:
    // Adds the name unless the set holds it already.
    void Add(std::string_view name);
    int MergedRepeats() const { return mergedRepeats_; }
    std::size_t Size() const { return names_.size(); }
    // The names in first-seen order; leaves the collector empty.
    std::vector<std::string> Take();

private:
    // A deque never moves its strings, so the views into them stay valid as it grows.
    std::deque<std::string> names_;
    std::unordered_set<std::string_view> seen_;
    int mergedRepeats_ = 0;
};
