#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/import/InputNotes.h"

// One set of a gene-set collection file, as read.
struct CGeneSet {
    std::string name;
    std::string description;
    std::vector<std::string> genes;  // each gene once
    int mergedRepeats = 0;           // gene fields that repeated a gene of the set
};

// Which sets of a collection to load: names matching any of the patterns (shell-style
// wildcards * ? [..], case-insensitive; no patterns match every name) with a size within
// the bounds.
struct CGeneSetFilter {
    std::vector<std::string> patterns;
    int minSize = 0;
    int maxSize = INT_MAX;

    bool Accepts(const std::string& name, int size) const;
};

// The sets picked from a collection and how many more matched the filter than the limit
// let in.
struct CGeneSetPick {
    std::vector<int> indices;  // in file order
    int leftOut = 0;
};

// A gene-set collection file: GMT (one set per line: name, description, genes, all
// separated by single tabs) or GMX (one set per column: names on line 1, descriptions on
// line 2, genes below). Fields are trimmed as in every other format; empty gene fields are
// skipped and a repeated gene is merged into the first, as set files do. A set without
// genes, or without a name, is skipped and counted.
class CGeneSetCollection {
public:
    // Reads a .gmx file (any case, also .gmx.gz) by columns, every other file as GMT.
    // Nothing when the file cannot be opened or read to its end (the error of the file's
    // notes says why); the collection's notes hold the file's.
    static std::optional<CGeneSetCollection> Read(const std::string& path);
    static std::optional<CGeneSetCollection> ReadGmt(const std::string& path);
    static std::optional<CGeneSetCollection> ReadGmx(const std::string& path);
    static std::optional<CGeneSetCollection> Read(const std::string& path, CInputNotes& notes);
    static std::optional<CGeneSetCollection> ReadGmt(const std::string& path, CInputNotes& notes);
    static std::optional<CGeneSetCollection> ReadGmx(const std::string& path, CInputNotes& notes);
    // Several files read as one collection, in the order given; nothing, with the path of
    // the file that failed and why (empty when it cannot be opened), when one fails.
    static std::optional<CGeneSetCollection> ReadAll(const std::vector<std::string>& paths,
                                                     std::string& failedPath,
                                                     std::string* error = nullptr);

    // True for the paths Read would take as a collection: *.gmt and *.gmx (also .gz).
    static bool IsCollectionPath(const std::string& path);

    // The first `limit` sets in file order that the filter accepts.
    CGeneSetPick Pick(const CGeneSetFilter& filter, int limit) const;
    // The sets with exactly these names, in file order (the first of namesakes), and the
    // names that were not found.
    CGeneSetPick PickNames(const std::vector<std::string>& names,
                           std::vector<std::string>& missing) const;

    std::vector<CGeneSet> sets;
    int skippedSets = 0;
    std::vector<CInputNotes> notes;  // one per file read

private:
    // The collection read, or nothing when the file could not be opened or read to its end;
    // adds the merged repeats to the notes.
    static std::optional<CGeneSetCollection> Finish(CGeneSetCollection collection, bool opened,
                                                    CInputNotes& notes);
};
