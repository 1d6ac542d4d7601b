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
    return matrix.Elements();
}

// Reaches into a matrix's columns, for states that the grouping never builds.
class CPermMatrixTestAccess {
public:
    static std::vector<MembershipBits>& Membership(CPermMatrix& matrix) {
        return matrix.membership_;
    }
    static std::vector<CColumnGroup>& ColumnGroups(CPermMatrix& matrix) {
        return matrix.columnGroups_;
    }
    static int& MaxExtra(CPermMatrix& matrix) { return matrix.maxExtra_; }
};
