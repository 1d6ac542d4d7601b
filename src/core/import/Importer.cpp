#include "core/import/Importer.h"

#include <algorithm>
#include <array>

#include "core/import/ClusteringResult.h"
#include "core/import/ListFile.h"
#include "core/import/SetFile.h"
#include "core/matrix/SetOrderings.h"
#include "core/model/ParallelFor.h"

namespace {

// When files arrive one by one, the overview sorts every set by membership count after each
// further file (a stable sort, most memberships first). The element order that this sequence
// of sorts leaves is computed here at once from the final masks: two elements of set i end in
// the order of their final counts, then of their counts at each earlier sort, latest first.
// Counts at two successive sorts differ exactly by the bit of the set added in between, so
// with equal final counts the element that lacks the highest such bit had the larger count
// earlier and comes first. Sorts that set i took part in follow the files max(i, 1) .. n - 1,
// so the bits above max(i, 1) decide; equal keys keep load order.
void OrderElementsAsAfterEachFile(CSet& set, int position) {
    struct Key {
        unsigned __int128 laterBits;
        int position;
        bool operator<(const Key& other) const {
            return laterBits != other.laterBits ? laterBits < other.laterBits
                                                : position < other.position;
        }
    };
    const int shift = std::max(position, 1) + 1;
    // Counting sort by membership count, most first; then each run of equal counts by the
    // bits of later sets, ties in load order.
    std::array<int, kMaxSets + 2> start{};
    for (const std::uint8_t count : set.membershipCount) {
        ++start[static_cast<std::size_t>(kMaxSets - count + 1)];
    }
    for (std::size_t c = 1; c < start.size(); ++c) {
        start[c] += start[c - 1];
    }
    std::vector<Key> keys(set.membership.size());
    for (std::size_t j = 0; j < keys.size(); ++j) {
        const MembershipBits& mask = set.membership[j];
        const unsigned __int128 all =
            (static_cast<unsigned __int128>(mask.Word(1)) << 64) | mask.Word(0);
        const auto slot = static_cast<std::size_t>(kMaxSets - set.membershipCount[j]);
        keys[static_cast<std::size_t>(start[slot]++)] = {shift >= kMaxSets ? 0 : all >> shift,
                                                         static_cast<int>(j)};
    }
    for (std::size_t first = 0; first < keys.size();) {
        const std::uint8_t count =
            set.membershipCount[static_cast<std::size_t>(keys[first].position)];
        std::size_t last = first + 1;
        while (last < keys.size() &&
               set.membershipCount[static_cast<std::size_t>(keys[last].position)] == count) {
            ++last;
        }
        std::sort(keys.begin() + static_cast<long>(first), keys.begin() + static_cast<long>(last));
        first = last;
    }
    std::vector<int> order(keys.size());
    for (std::size_t p = 0; p < keys.size(); ++p)
        order[p] = keys[p].position;
    set.PermuteElements(order);
}

// Every set's order depends on its own masks alone, so the sets are ordered side by side.
void OrderElementsAsAfterEachFile(CSetCollection& collection) {
    ParallelFor(0, collection.GetCount(), ParallelThreads(),
                [&](int i) { OrderElementsAsAfterEachFile(*collection.GetSet(i), i); });
}

}  // namespace

std::vector<std::string> CImportResult::Remarks() const {
    std::vector<std::string> lines;
    for (const CInputNotes& file : notes) {
        if (std::string line = DescribeInputNotes(file); !line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    if (filesLeftOut > 0) {
        lines.push_back(std::to_string(filesLeftOut) + " of " + std::to_string(filesGiven) +
                        " files left out: at most " + std::to_string(kMaxSets) + " sets");
    }
    return lines;
}

std::string CImportResult::Summary() const {
    std::string line = SummarizeInputNotes(notes);
    if (filesLeftOut > 0) {
        line += (line.empty() ? "" : "; ") + Remarks().back();
    }
    return line;
}

CImporter::CImporter(CWorkspace& workspace, CImportSteps& steps)
    : workspace_(workspace), steps_(steps) {}

void CImporter::FreshStart() {
    changedTheSets_ = true;
    steps_.FreshStart();
    workspace_.collection.Reset();
    // A category chosen among the results on the old sets was tested on their background.
    workspace_.chosenCategory = {};
}

void CImporter::Announce(int index, const std::string& tabTitle, CImportResult& result) {
    ++result.setsAdded;
    steps_.SetAdded(index, tabTitle, result.setsAdded == 1);
}

CSetCollection::CPreparedSets CImporter::PrepareListedSets(const std::vector<CListedSet>& listed) {
    std::vector<const std::string*> names;
    std::vector<const std::vector<std::string>*> lists;
    for (const CListedSet& set : listed) {
        names.push_back(set.name);
        lists.push_back(set.elements);
    }
    return workspace_.collection.PrepareSetsFromLists(names, lists);
}

std::vector<int> CImporter::TakeListedSets(CSetCollection::CPreparedSets prepared,
                                           const std::vector<CListedSet>& listed,
                                           CImportResult& result) {
    const std::vector<bool> added = prepared.added;
    FreshStart();
    std::vector<int> made(listed.size(), -1);
    CMembershipBatch batch(workspace_.collection);
    workspace_.collection.TakePreparedSets(std::move(prepared));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const CListedSet& set = listed[i];
        if (!added[i]) {
            result.setsRefused += set.elements->empty() ? 0 : 1;
            continue;
        }
        made[i] = result.setsAdded;
        const bool first = result.setsAdded == 0 && !set.firstTabTitle.empty();
        Announce(result.setsAdded, first ? set.firstTabTitle : set.tabTitle, result);
    }
    return made;
}

// Leaves the sets as they are in cluster-comparison mode.
void CImporter::OrderSetsByClustering() {
    ::OrderSetsByClustering(workspace_);
}

void CImporter::FinishWithClusteringOrder() {
    OrderSetsByClustering();
    steps_.RelayoutOverview();
    steps_.EndOfImport();
}

CImportResult CImporter::ImportSetFiles(const std::vector<std::string>& paths) {
    const CCollectionChange change(workspace_.collection);
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    CImportResult result;
    // The files the collection has room for are read together, the rest are refused
    // unread, as when adding one after another. They are read before anything changes, so
    // that a file that cannot be read to its end leaves the collection as it was.
    const std::size_t room = std::min(paths.size(), static_cast<std::size_t>(kMaxSets));
    const std::vector<std::string> readable(paths.begin(), paths.begin() + room);
    result.filesGiven = static_cast<int>(paths.size());
    result.filesLeftOut = static_cast<int>(paths.size() - room);
    std::vector<CSetFileContents> contents = ReadSetFiles(readable, &result.notes);
    result.message = FirstInputError(result.notes);
    if (!result.message.empty()) {
        result.status = CImportResult::Status::kRefused;
        return result;
    }
    // Most often every file can be read, and the sets then take the files' names.
    std::vector<std::string> setNames;
    for (const std::string& path : readable) {
        setNames.push_back(SetNameFromPath(path));
    }
    workspace_.DrawPalettesAhead(setNames);
    // The sets take most of the import's memory; they are made before the old ones go.
    CSetCollection::CPreparedSets prepared =
        workspace_.collection.PrepareSetsFromFiles(readable, std::move(contents));
    const std::vector<bool> added = prepared.added;
    FreshStart();
    {
        CMembershipBatch batch(workspace_.collection);
        workspace_.collection.TakePreparedSets(std::move(prepared));
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (i >= room || !added[i]) {
                ++result.setsRefused;
                continue;
            }
            Announce(result.setsAdded, paths[i], result);
        }
    }
    workspace_.ColourSetsByNames();
    if (result.setsAdded > 1) {
        OrderElementsAsAfterEachFile(workspace_.collection);
        steps_.RelayoutOverview();
    }
    steps_.EndOfImport();
    return result;
}

CImportResult CImporter::ImportListFile(const std::string& path) {
    const CCollectionChange change(workspace_.collection);
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    CImportResult result;
    result.notes.emplace_back();
    auto sets = ReadListFile(path, &result.notes.back());
    if (!sets && !result.notes.back().error.empty()) {
        result.message = result.notes.back().error;
        result.status = CImportResult::Status::kRefused;
        return result;
    }
    if (!sets) {
        steps_.StartOfImport();
        FreshStart();
        result.status = CImportResult::Status::kCannotRead;
        return result;
    }
    std::vector<CListedSet> listed;
    for (const CNamedElements& set : *sets) {
        listed.push_back({&set.name, &set.elements, set.name, {}});
    }
    CSetCollection::CPreparedSets prepared = PrepareListedSets(listed);
    steps_.StartOfImport();
    TakeListedSets(std::move(prepared), listed, result);
    workspace_.ColourSetsByNames();
    FinishWithClusteringOrder();
    return result;
}

CImportResult CImporter::ImportKestrix(CKestrixTables& tables, const std::string& summaryPath,
                                       const std::string& genePath, int minGenes,
                                       double maxPValue) {
    const CCollectionChange change(workspace_.collection);
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    CImportResult result;
    // A report that cannot be opened stops the import here, the sets kept behind the
    // hidden overview, as when its dialog is cancelled.
    steps_.StartOfImport();
    result.notes.resize(2);
    if (!tables.LoadCategorySummary(summaryPath, &result.notes[0]) ||
        !tables.LoadGeneCategories(genePath, &result.notes[1])) {
        tables.Clear();
        result.message = FirstInputError(result.notes);
        result.status = result.message.empty() ? CImportResult::Status::kCannotRead
                                               : CImportResult::Status::kRefused;
        return result;
    }
    const std::vector<CKestrixSet> kept = tables.SelectSets(minGenes, maxPValue);
    std::vector<CListedSet> listed;
    for (const CKestrixSet& set : kept) {
        // Tab 0 is titled with the category id, every further tab with its name.
        listed.push_back({&set.set.name, &set.set.elements, set.set.name, set.goId});
        result.notes[1].mergedRepeats += set.set.mergedRepeats;
    }
    TakeListedSets(PrepareListedSets(listed), listed, result);
    workspace_.ColourSetsByNames();
    if (result.setsAdded == 0) {
        result.status = CImportResult::Status::kNothingToLoad;
        return result;
    }
    FinishWithClusteringOrder();
    return result;
}

CImportResult CImporter::ImportClusterings(const std::string& firstPath,
                                           const std::string& secondPath) {
    const CCollectionChange change(workspace_.collection);
    CImportResult result;
    // Both files are read before anything changes, so that a damaged one leaves the
    // collection as it was; one that cannot be opened stops the import where it did.
    std::array<CClusteringResult, 2> clusterings;
    std::array<bool, 2> read{};
    result.notes.resize(2);
    for (std::size_t file = 0; file < 2; ++file) {
        read[file] =
            clusterings[file].Read(file == 0 ? firstPath : secondPath, &result.notes[file]);
        if (!read[file]) {
            break;
        }
    }
    result.message = FirstInputError(result.notes);
    if (!result.message.empty()) {
        result.status = CImportResult::Status::kRefused;
        return result;
    }
    // The clusters of the files read, up to the first that could not be opened.
    std::array<std::vector<CNamedElements>, 2> clusters;
    std::vector<CListedSet> listed;
    std::vector<std::string> labelOf;
    for (std::size_t file = 0; file < 2 && read[file]; ++file) {
        clusters[file] = clusterings[file].Clusters();
        const std::string label = FileTitleFromPath(file == 0 ? firstPath : secondPath);
        for (const CNamedElements& cluster : clusters[file]) {
            listed.push_back({&cluster.name, &cluster.elements, cluster.name, {}});
            labelOf.push_back(label);
        }
    }
    CSetCollection::CPreparedSets prepared = PrepareListedSets(listed);
    workspace_.clusterComparisonMode = ComparisonMode::kClusterings;
    const std::vector<int> made = TakeListedSets(std::move(prepared), listed, result);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (made[i] >= 0) {
            workspace_.collection.AppendLabel(labelOf[i]);
        }
    }
    if (!read[0] || !read[1]) {
        result.status = CImportResult::Status::kCannotRead;
        return result;
    }
    workspace_.ColourSetsByNames();
    FinishWithClusteringOrder();
    return result;
}

CImportResult CImporter::ImportGeneSets(const CGeneSetCollection& collection,
                                        const std::vector<int>& picked) {
    const CCollectionChange change(workspace_.collection);
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    CImportResult result;
    result.notes = collection.notes;
    std::vector<const CGeneSet*> sets;
    std::vector<CListedSet> listed;
    for (const int index : picked) {
        const CGeneSet& set = collection.sets.at(static_cast<std::size_t>(index));
        sets.push_back(&set);
        listed.push_back({&set.name, &set.genes, set.name, {}});
    }
    CSetCollection::CPreparedSets prepared = PrepareListedSets(listed);
    steps_.StartOfImport();
    const std::vector<int> made = TakeListedSets(std::move(prepared), listed, result);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (made[i] >= 0) {
            workspace_.collection.GetSet(made[i])->description = sets[i]->description;
        }
    }
    steps_.RelayoutOverview();
    steps_.EndOfImport();
    return result;
}
