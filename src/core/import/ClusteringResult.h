#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/import/InputNotes.h"
#include "core/import/NamedElements.h"

// One clustering result file: two header lines, then (cluster id, element) lines. Ids
// compare byte for byte, so 1, 10 and 2 sort in that order.
class CClusteringResult {
public:
    // Empties the result and reads the file; false when it cannot be opened or read to its
    // end (the notes' error says why).
    bool Read(const std::string& path, CInputNotes* notes = nullptr);

    // The clusters in ascending id order, at most the first 128 ids, each with its
    // elements in file order, each element once; ids without elements give no cluster.
    std::vector<CNamedElements> Clusters() const;

    std::multimap<std::string, std::string> elementsOfCluster;
    std::set<std::string> clusterIds;
};
