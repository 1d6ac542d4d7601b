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
inline CDiagram MakeDiagram(const CSetCollection& collection, int kind, int width, int height) {
    CDiagram diagram;
    diagram.SetSize(width, height);
    diagram.SetDiagram(collection, kind, 0, 1, collection.GetCount() > 2 ? 2 : -1);
    return diagram;
}
