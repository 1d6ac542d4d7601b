#include "model/ElementIndex.h"

void CElementIndex::Clear() {
    idOfName_.clear();
    setsOfId_.clear();
}

std::uint32_t CElementIndex::Intern(const std::string& name) {
    auto [it, inserted] = idOfName_.try_emplace(name, static_cast<std::uint32_t>(setsOfId_.size()));
    if (inserted) {
        setsOfId_.emplace_back();
    }
    return it->second;
}
