#pragma once

#include <string>
#include <vector>

#include "core/model/Workspace.h"

// A workspace holding the given sets, named S0, S1, ... unless names are given.
struct CNamedList {
    std::string name;
    std::vector<std::string> elements;
};

inline void LoadSets(CWorkspace& workspace, const std::vector<CNamedList>& sets) {
    for (const CNamedList& set : sets) {
        workspace.collection.AddSetFromList(set.name, set.elements);
    }
}

// Column labels in column order.
inline std::vector<std::string> Labels(const CPermMatrix& matrix) {
    return matrix.elements;
}
