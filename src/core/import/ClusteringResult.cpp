/*
 * Loads a clustering file into a multimap from id to elements plus a set of ids, from which
 * Clusters builds the named lists. Read has to run first; until then Clusters returns an empty
 * list.
 */
#include "core/import/ClusteringResult.h"

#include "core/import/LineReader.h"
#include "core/model/MembershipBits.h"

bool CClusteringResult::Read(const std::string& path) {
    CLineReader reader(path);
    if (!reader.IsOpen()) {
        return false;
    }
    elementsOfCluster.clear();
    clusterIds.clear();
    std::string header;
    reader.ReadLine(header);
    reader.ReadLine(header);
    std::string clusterId;
    std::string element;  // a line with one field keeps the previous element
    std::vector<std::string> fields;
    while (reader.ReadFields(fields)) {
        clusterId = fields[0];
        // With the lines "1, A" and then "2" alone, cluster 2 also receives A.
        if (fields.size() > 1) {
            element = fields[1];
        }
        elementsOfCluster.emplace(clusterId, element);
        clusterIds.insert(clusterId);
    }
    return true;
}

std::vector<CNamedElements> CClusteringResult::Clusters() const {
    std::vector<CNamedElements> clusters;
    int taken = 0;
    for (const std::string& id : clusterIds) {
        // The limit counts ids taken, not clusters produced.
        if (taken++ == kMaxSets) {
            break;
        }
        CNamedElements cluster{id, {}};
        // A multimap keeps equal keys in insertion order, which preserves file order; repeated
        // elements stay repeated.
        auto [first, last] = elementsOfCluster.equal_range(id);
        for (auto it = first; it != last; ++it) {
            cluster.elements.push_back(it->second);
        }
        if (!cluster.elements.empty()) {
            clusters.push_back(std::move(cluster));
        }
    }
    return clusters;
}
