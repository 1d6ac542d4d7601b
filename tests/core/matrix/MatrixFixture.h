#pragma once

#include <gtest/gtest.h>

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

// A = {b, a, c}, B = {c, d}, C = {a, e}: a in A and C, b in A, c in A and B, d in B, e in C.
// Columns by name: a, b, c, d, e.
class CThreeSetsMatrixTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadSets(workspace, {{"A", {"b", "a", "c"}}, {"B", {"c", "d"}}, {"C", {"a", "e"}}});
        matrix.SetColumnOrder(ColumnOrder::ByName);
        matrix.Rebuild();
    }

    // The labels of the columns the filter shows, in column order.
    std::vector<std::string> ShownLabels() const {
        std::vector<std::string> shown;
        for (int c = 0; c < matrix.GetColumnCount(); ++c) {
            if (matrix.IsColumnShown(c))
                shown.push_back(matrix.Elements()[static_cast<std::size_t>(c)]);
        }
        return shown;
    }

    CWorkspace workspace{1};
    CPermMatrix& matrix = workspace.matrix;
};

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
