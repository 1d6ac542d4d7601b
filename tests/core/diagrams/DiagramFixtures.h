#pragma once

#include <string>
#include <vector>

#include "core/diagrams/Diagram.h"
#include "core/model/SetCollection.h"

// Sets written as strings of one-letter elements: {"abc", "bcd"} are two sets sharing b, c.
inline void AddLetterSets(CSetCollection& collection, const std::vector<std::string>& sets) {
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::vector<std::string> names;
        for (char letter : sets[s])
            names.push_back(std::string(1, letter));
        collection.AddSetFromList("set" + std::to_string(s), names);
    }
}

// Sets of numbered elements: each set holds the elements from .. to - 1.
inline void AddRangeSets(CSetCollection& collection, const std::vector<std::pair<int, int>>& sets) {
    for (const auto& [from, to] : sets) {
        std::vector<std::string> names;
        for (int i = from; i < to; ++i)
            names.push_back("g" + std::to_string(i));
        collection.AddSetFromList("range" + std::to_string(from), names);
    }
}

// The diagram of the first two or three sets of a collection in a view of the given size.
inline CDiagram MakeDiagram(const CSetCollection& collection, DiagramKind kind, int width,
                            int height) {
    CDiagram diagram;
    diagram.SetSize(width, height);
    diagram.SetDiagram(collection, kind, 0, 1, collection.GetCount() > 2 ? 2 : -1);
    return diagram;
}

// Sets named as given whose regions hold the given numbers of elements, in the order
// A, B, AB, C, AC, BC, ABC (bit 0 of the index + 1 is A, bit 1 B, bit 2 C).
inline void AddSetsOfRegionCounts(CSetCollection& collection, const std::vector<std::string>& names,
                                  const std::vector<int>& counts) {
    std::vector<std::vector<std::string>> members(3);
    int next = 0;
    for (std::size_t r = 0; r < counts.size(); ++r) {
        for (int i = 0; i < counts[r]; ++i, ++next) {
            for (std::size_t s = 0; s < 3; ++s) {
                if ((r + 1) & (1u << s)) {
                    members[s].push_back("e" + std::to_string(next));
                }
            }
        }
    }
    for (std::size_t s = 0; s < 3; ++s) {
        collection.AddSetFromList(names[s], members[s]);
    }
}
