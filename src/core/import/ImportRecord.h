#pragma once

#include <string>
#include <utility>
#include <vector>

// What one import read, enough to run it again: its kind, the absolute paths of its files
// in the order the import takes them, the Kestrix filter, and for a gene-set collection
// the names of the sets picked from it.
struct CImportRecord {
    enum class Kind { kSetFiles, kList, kKestrix, kClusterings, kGeneSets };

    Kind kind = Kind::kSetFiles;
    std::vector<std::string> paths;
    int minGenes = 30;
    double maxPValue = 0.05;
    std::vector<std::string> pickedSets;

    static CImportRecord Of(Kind kind, std::vector<std::string> paths) {
        CImportRecord record;
        record.kind = kind;
        record.paths = std::move(paths);
        return record;
    }

    // A record with every path made absolute against the current folder.
    static CImportRecord WithAbsolutePaths(CImportRecord record);

    // A one-line title for menus: "3 set files: up.txt, down.txt, ...",
    // "12 gene sets of c2.gmt", "list pathways.txt" and so on.
    std::string Title() const;

    friend bool operator==(const CImportRecord&, const CImportRecord&) = default;
};

// The kind's name as written in session and settings files, and back; false for a name
// that is none of them.
const char* ImportKindName(CImportRecord::Kind kind);
bool ImportKindFromName(const std::string& name, CImportRecord::Kind& kind);
