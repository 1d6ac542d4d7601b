#pragma once

#include <string>
#include <vector>

#include "core/import/GeneSetCollection.h"
#include "core/import/ImportSteps.h"
#include "core/import/KestrixTables.h"
#include "core/model/Workspace.h"

// What an import did.
struct CImportResult {
    enum class Status {
        kLoaded,        // the import ran to its end
        kCannotRead,    // a file could not be opened; the import stopped there
        kNothingToLoad  // the files held no set; the import stopped after emptying the collection
    };
    Status status = Status::kLoaded;
    int setsAdded = 0;
    int setsRefused = 0;  // sets the collection refused because it was full
};

// The imports as sequences of steps on a workspace, shared by the window's commands and
// the batch front end. Each begins after its file dialogs have been answered and the
// document has been opened.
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

private:
    void FreshStart();
    void AddListSet(const std::string& name, const std::vector<std::string>& elements,
                    const std::string& tabTitle, CImportResult& result);
    void AddLabelledSet(const std::string& name, const std::vector<std::string>& elements,
                        const std::string& label, CImportResult& result);
    void Announce(const std::string& tabTitle, CImportResult& result);
    void Announce(int index, const std::string& tabTitle, CImportResult& result);
    void OrderSetsByClustering();
    void FinishWithClusteringOrder();

    CWorkspace& workspace_;
    CImportSteps& steps_;
};
