/*
 * Loads a cluster file into a multimap of elements and a set of ids, from which Clusters() builds
 * the named sets on each call. Read() fills both containers and then runs Clusters() once itself
 * to total the merged repeats, so that total covers only the clusters Clusters() returns.
 */
#include "core/import/ClusteringResult.h"

#include "core/import/DistinctNames.h"
#include "core/import/LineReader.h"
#include "core/model/MembershipBits.h"

bool CClusteringResult::Read(const std::string& path, CInputNotes* notes) {
    CInputNotes found;
    const bool opened = ReadTextFile(path, found, [this](CLineReader& reader) {
        elementsOfCluster.clear();
        clusterIds.clear();
        std::string header;
        // Both header lines are read into the same string and discarded.
        reader.ReadLine(header);
        reader.ReadLine(header);
        std::string clusterId;
        std::string element;  // a line with one field keeps the previous element
        std::vector<std::string> fields;
        while (reader.ReadFields(fields)) {
            clusterId = fields[0];
            if (fields.size() > 1) {
                element = fields[1];
            }
            // A multimap inserts behind existing entries with an equal key, which is what keeps a
            // cluster's elements in file order.
            elementsOfCluster.emplace(clusterId, element);
            clusterIds.insert(clusterId);
        }
    });
    if (opened && found.error.empty()) {
        for (const CNamedElements& cluster : Clusters()) {
            found.mergedRepeats += cluster.mergedRepeats;
        }
    }
    if (notes != nullptr) {
        *notes = found;
    }
    return opened && found.error.empty();
}

std::vector<CNamedElements> CClusteringResult::Clusters() const {
    std::vector<CNamedElements> clusters;
    int taken = 0;
    for (const std::string& id : clusterIds) {
        // Compares before counting up, so exactly kMaxSets ids pass.
        if (taken++ == kMaxSets) {
            break;
        }
        CDistinctNames elements;
        auto [first, last] = elementsOfCluster.equal_range(id);
        for (auto it = first; it != last; ++it) {
            elements.Add(it->second);
        }
        // Must be read before Take(), which resets the count to zero.
        const int merged = elements.MergedRepeats();
        CNamedElements cluster{id, elements.Take(), merged};
        if (!cluster.elements.empty()) {
            clusters.push_back(std::move(cluster));
        }
    }
    return clusters;
}
