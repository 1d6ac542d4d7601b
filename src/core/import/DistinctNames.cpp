#include "core/import/DistinctNames.h"

#include <iterator>

void CDistinctNames::Add(std::string_view name) {
    if (seen_.find(name) != seen_.end()) {
        ++mergedRepeats_;
        return;
    }
    names_.emplace_back(name);
    seen_.insert(names_.back());
}

std::vector<std::string> CDistinctNames::Take() {
    seen_.clear();
    std::vector<std::string> names(std::make_move_iterator(names_.begin()),
                                   std::make_move_iterator(names_.end()));
    names_.clear();
    mergedRepeats_ = 0;
    return names;
}
