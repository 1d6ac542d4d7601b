/*
 * Reads gene set files in a row-wise (GMT) or column-wise (GMX) layout and selects sets from the
 * result by filter or by name. Both readers gather genes in CDistinctNames collectors, drop sets
 * lacking a name or genes, and end in Finish(), which turns a failed read into no result and
 * totals the repeats. ReadAll() joins several files into one collection. The picks are indices
 * into `sets`, so they hold only while that vector keeps its order.
 */
#include "core/import/GeneSetCollection.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "core/import/DistinctNames.h"
#include "core/import/FieldRules.h"
#include "core/import/LineReader.h"

namespace {

std::string LowerExtension(const std::string& path) {
    std::string name = PathWithoutGzip(path);
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a directory: "data.v2/sets" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    name.erase(0, dot + 1);
    // Going through unsigned char matters because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Calls visit(column, field) for every field between single tabs: in these formats the
// position of a field matters, so an empty field still takes its column.
template <typename Visit>
void ForEachColumn(std::string_view line, Visit visit) {
    // "a", two tabs and "b" give the visits (0, "a"), (1, "") and (2, "b"). A line without tabs
    // gives one visit, even when it is empty.
    std::size_t column = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find('\t', start);
        // With no further tab, npos serves as the length and takes the rest of the line.
        visit(column++, line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

}  // namespace

// Both size limits are inclusive. Without patterns any name passes; otherwise one matching pattern
// is enough.
bool CGeneSetFilter::Accepts(const std::string& name, int size) const {
    if (size < minSize || size > maxSize) {
        return false;
    }
    return patterns.empty() ||
           std::any_of(patterns.begin(), patterns.end(), [&name](const std::string& pattern) {
               // fnmatch returns 0 on a match and must cover the whole name; with FNM_CASEFOLD
               // "kinase*" matches "KINASE_A" but not "MY_KINASE".
               return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
           });
}

bool CGeneSetCollection::IsCollectionPath(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == "gmt" || extension == "gmx";
}

std::optional<CGeneSetCollection> CGeneSetCollection::Read(const std::string& path) {
    CInputNotes notes;
    return Read(path, notes);
}

std::optional<CGeneSetCollection> CGeneSetCollection::Read(const std::string& path,
                                                           CInputNotes& notes) {
    // Every extension other than gmx, including none, is read as GMT.
    return LowerExtension(path) == "gmx" ? ReadGmx(path, notes) : ReadGmt(path, notes);
}

std::optional<CGeneSetCollection> CGeneSetCollection::ReadGmt(const std::string& path) {
    CInputNotes notes;
    return ReadGmt(path, notes);
}

std::optional<CGeneSetCollection> CGeneSetCollection::ReadGmx(const std::string& path) {
    CInputNotes notes;
    return ReadGmx(path, notes);
}

// The last step of both readers. The repeats are added to the caller's notes before these are
// copied into the collection, so both hold the same totals.
std::optional<CGeneSetCollection> CGeneSetCollection::Finish(CGeneSetCollection collection,
                                                             bool opened, CInputNotes& notes) {
    if (!opened || !notes.error.empty()) {
        return std::nullopt;
    }
    for (const CGeneSet& set : collection.sets) {
        notes.mergedRepeats += set.mergedRepeats;
    }
    collection.notes = {notes};
    return collection;
}

// All or nothing: the first file that fails ends the reading, names itself in failedPath and
// discards the sets gathered so far. On success failedPath and error are left untouched.
std::optional<CGeneSetCollection> CGeneSetCollection::ReadAll(const std::vector<std::string>& paths,
                                                              std::string& failedPath,
                                                              std::string* error) {
    CGeneSetCollection all;
    for (const std::string& path : paths) {
        CInputNotes notes;
        auto collection = Read(path, notes);
        if (!collection) {
            failedPath = path;
            if (error != nullptr) {
                *error = notes.error;
            }
            return std::nullopt;
        }
        all.skippedSets += collection->skippedSets;
        // One entry per file, in the order of the paths. The notes already include the repeats
        // that Finish() added.
        all.notes.push_back(notes);
        std::move(collection->sets.begin(), collection->sets.end(), std::back_inserter(all.sets));
    }
    return all;
}

// Each non-blank line is one set: the name, the description, then its genes. Empty gene cells are
// passed over, but an empty description still holds its column, so the genes begin at column 2
// regardless.
std::optional<CGeneSetCollection> CGeneSetCollection::ReadGmt(const std::string& path,
                                                              CInputNotes& notes) {
    CGeneSetCollection collection;
    const bool opened = ReadTextFile(path, notes, [&collection](CLineReader& reader) {
        // Starts from an empty collection, so that a repeated run of the callback could not add
        // the sets twice.
        collection = {};
        std::string_view line;
        while (reader.ReadLine(line)) {
            if (IsBlankLine(line)) {
                continue;
            }
            CGeneSet set;
            CDistinctNames genes;
            ForEachColumn(line, [&set, &genes](std::size_t column, std::string_view field) {
                const std::string_view trimmed = TrimField(field);
                if (column == 0) {
                    set.name = trimmed;
                } else if (column == 1) {
                    set.description = trimmed;
                } else if (!trimmed.empty()) {
                    // The field is only a view into the reader's line; Add() copies a new name
                    // before the next line is read.
                    genes.Add(trimmed);
                }
            });
            // Take() resets the count, so it is saved first.
            set.mergedRepeats = genes.MergedRepeats();
            set.genes = genes.Take();
            if (set.name.empty() || set.genes.empty()) {
                ++collection.skippedSets;
            } else {
                collection.sets.push_back(std::move(set));
            }
        }
    });
    return Finish(std::move(collection), opened, notes);
}

// Each column is one set: row 0 holds the names, row 1 the descriptions and later rows one gene
// per column. Sets therefore stay incomplete until the last line, and genes are moved into them
// only after reading ends.
std::optional<CGeneSetCollection> CGeneSetCollection::ReadGmx(const std::string& path,
                                                              CInputNotes& notes) {
    std::vector<CGeneSet> columns;
    std::vector<CDistinctNames> genesOfColumn;
    const bool opened = ReadTextFile(path, notes, [&](CLineReader& reader) {
        columns.clear();
        genesOfColumn.clear();
        std::string_view line;
        // Counts the lines kept, not those read, so blank lines above the names do not shift the
        // rows.
        int row = 0;
        while (reader.ReadLine(line)) {
            // A line of tabs under the names is the row of empty descriptions, not a blank
            // line: skipped, it would turn the first genes into descriptions.
            if (IsBlankLine(line) && (row != 1 || line.find('\t') == std::string::npos)) {
                continue;
            }
            ForEachColumn(line, [&, row](std::size_t column, std::string_view field) {
                const std::string_view trimmed = TrimField(field);
                if (row == 0) {
                    // The name row fixes the number of columns. Both vectors grow together here,
                    // so one index serves a set and its gene collector.
                    columns.push_back({std::string(trimmed), {}, {}});
                    genesOfColumn.emplace_back();
                } else if (column >= columns.size() || trimmed.empty()) {
                    // Cells beyond the named columns belong to no set.
                } else if (row == 1) {
                    columns[column].description = trimmed;
                } else {
                    genesOfColumn[column].Add(trimmed);
                }
            });
            ++row;
        }
    });
    // The collectors are emptied into their sets here, because the check for sets without genes
    // below needs the final lists.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        columns[column].mergedRepeats = genesOfColumn[column].MergedRepeats();
        columns[column].genes = genesOfColumn[column].Take();
    }
    CGeneSetCollection collection;
    for (CGeneSet& set : columns) {
        if (set.name.empty() || set.genes.empty()) {
            // A trailing tab on the name line makes an empty column, not a set.
            collection.skippedSets += set.name.empty() && set.genes.empty() ? 0 : 1;
        } else {
            collection.sets.push_back(std::move(set));
        }
    }
    return Finish(std::move(collection), opened, notes);
}

// The limit applies to accepted sets, not to those examined: with five accepted and a limit of 3,
// the first three indices are returned and leftOut is 2. The loop runs to the end to make that
// count complete.
CGeneSetPick CGeneSetCollection::Pick(const CGeneSetFilter& filter, int limit) const {
    CGeneSetPick pick;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (!filter.Accepts(sets[i].name, static_cast<int>(sets[i].genes.size()))) {
            continue;
        }
        if (static_cast<int>(pick.indices.size()) < limit) {
            pick.indices.push_back(static_cast<int>(i));
        } else {
            ++pick.leftOut;
        }
    }
    return pick;
}

CGeneSetPick CGeneSetCollection::PickNames(const std::vector<std::string>& names,
                                           std::vector<std::string>& missing) const {
    // The keys are views into the names in `sets`, which this const method leaves unchanged while
    // the map lives.
    std::unordered_map<std::string_view, int> firstByName;
    // Walking backwards lets the earliest of several sets with one name win: if sets 2 and 5 share
    // it, 5 is stored first and then replaced by 2.
    for (std::size_t i = sets.size(); i-- > 0;) {
        firstByName[sets[i].name] = static_cast<int>(i);
    }
    CGeneSetPick pick;
    missing.clear();
    for (const std::string& name : names) {
        const auto found = firstByName.find(name);
        if (found == firstByName.end()) {
            // Names are compared exactly, including case. A name requested twice and not found is
            // listed twice.
            missing.push_back(name);
        } else {
            pick.indices.push_back(found->second);
        }
    }
    // The pick follows the collection's order, not the order of the request. Sorting also brings
    // duplicates together, as unique needs: 7, 2, 7 becomes 2, 7.
    std::sort(pick.indices.begin(), pick.indices.end());
    pick.indices.erase(std::unique(pick.indices.begin(), pick.indices.end()), pick.indices.end());
    return pick;
}
