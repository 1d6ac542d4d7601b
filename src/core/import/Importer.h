#pragma once

#include <string>
#include <vector>

#include "core/import/GeneSetCollection.h"
#include "core/import/ImportSteps.h"
#include "core/import/InputNotes.h"
#include "core/import/KestrixTables.h"
#include "core/model/Workspace.h"

// What an import did.
struct CImportResult {
    enum class Status {
        kLoaded,         // the import ran to its end
        kCannotRead,     // a file could not be opened; the import stopped there
        kNothingToLoad,  // the files held no set; the import stopped after emptying the collection
        kRefused         // a file could not be read to its end (message): nothing was loaded
    };
    Status status = Status::kLoaded;
    int setsAdded = 0;
    int setsRefused = 0;             // sets the collection refused because it was full
    std::string message;             // why the import was refused
    std::vector<CInputNotes> notes;  // what the reading of each file found
    int filesGiven = 0;              // set files asked for
    int filesLeftOut = 0;            // set files beyond the collection's room, not read

    // The lines that tell what the import did beside loading, one per file with something
    // to tell and one for the files left out ("72 of 200 files left out: at most 128 sets").
    std::vector<std::string> Remarks() const;
    // The same in one line for a status bar; empty when there is nothing to tell.
    std::string Summary() const;
};

// The imports as sequences of steps on a workspace, shared by the window's commands and
// the batch front end. Each begins after its file dialogs have been answered and the
// document has been opened. Each is one change of the collection (CCollectionChange): its
// listeners hear of the whole import once, after its last step.
class CImporter {
public:
    CImporter(CWorkspace& workspace, CImportSteps& steps);

    // Open: one set per file in the given order; a file that cannot be read becomes an
    // empty, unnamed set.
    CImportResult ImportSetFiles(const std::vector<std::string>& paths);

    // "Open a list".
    CImportResult ImportListFile(const std::string& path);

    // "Import KESTRIX results": reads both reports into tables, then makes the sets.
    CImportResult ImportKestrix(CKestrixTables& tables, const std::string& summaryPath,
                                const std::string& genePath, int minGenes, double maxPValue);

    // "Compare Two Clustering Results", from the point where both files are chosen: the
    // start-of-import steps have run before the second dialog.
    CImportResult ImportClusterings(const std::string& firstPath, const std::string& secondPath);

    // "Open a gene-set collection", after the sets have been picked: the picked sets in file
    // order, each described by its collection's description.
    CImportResult ImportGeneSets(const CGeneSetCollection& collection,
                                 const std::vector<int>& picked);

    // Whether the import has begun to replace the sets: after running out of memory, the
    // sets loaded before are still there when it has not.
    bool ChangedTheSets() const { return changedTheSets_; }

private:
    // A set to make from a list, and the title of its tab (firstTabTitle when it is the
    // import's first set and that title is given).
    struct CListedSet {
        const std::string* name;
        const std::vector<std::string>* elements;
        std::string tabTitle;
        std::string firstTabTitle;
    };

    void FreshStart();
    // The sets of the lists, built beside the collection before anything changes: running
    // out of memory there leaves the collection and the windows as they were.
    CSetCollection::CPreparedSets PrepareListedSets(const std::vector<CListedSet>& listed);
    // Starts afresh and takes the prepared sets, each with its tab; a list the collection
    // refused (not empty, but beyond its room) counts as refused. Entry i is the index of the
    // set listed[i] made, or -1.
    std::vector<int> TakeListedSets(CSetCollection::CPreparedSets prepared,
                                    const std::vector<CListedSet>& listed, CImportResult& result);
    void Announce(int index, const std::string& tabTitle, CImportResult& result);
    void OrderSetsByClustering();
    void FinishWithClusteringOrder();

    CWorkspace& workspace_;
    CImportSteps& steps_;
    bool changedTheSets_ = false;
};
