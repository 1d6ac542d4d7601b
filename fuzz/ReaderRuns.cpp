/*
 * Turns raw bytes into input files and runs them through the importers, one function per input
 * format. Most runs import into a fresh workspace, which CheckImport then judges;
 * RunAttributeTable loads an attribute table instead and checks its columns. A run returns a
 * description of the first broken rule, or an empty string when all hold. Some runs spend the
 * first bytes on choosing options, so a saved input only makes sense with the run it was made for.
 */
#include "ReaderRuns.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <zlib.h>
#include "ModelInvariants.h"
#include "ScratchFolder.h"

#include "core/attributes/ElementAttributes.h"
#include "core/import/GeneSetCollection.h"
#include "core/import/Importer.h"
#include "core/import/SetFile.h"

namespace {

// One folder serves the whole process, made on first use. The file names used in it are fixed, so
// runs must not overlap in time.
const CScratchFolder& Scratch() {
    static const CScratchFolder folder;
    return folder;
}

// The Kestrix category numbers the fixed companion reports know: small numbers, which
// mutated inputs hit easily, and those of the bundled example.
std::set<int> KnownCategories() {
    std::set<int> numbers = {1666, 6096, 6281,  6915,  6954,  7049,
                             7165, 8283, 16055, 42981, 60337, 72331};
    // All the numbers above are over 99, so the result is 112 categories in ascending order.
    for (int i = 0; i < 100; ++i)
        numbers.insert(i);
    return numbers;
}

// Pads to seven digits: 6096 becomes GO:0006096.
std::string GoId(int number) {
    char text[32];
    std::snprintf(text, sizeof text, "GO:%07d", number);
    return text;
}

const std::string& FixedGeneReport() {
    static const std::string report = [] {
        std::string text = "GO Category\tProbe Set\tGene Symbol\tDirection\n";
        for (int number : KnownCategories()) {
            for (int g = 0; g < 3; ++g) {
                // The gene numbers wrap at 40, so categories share genes: category 39 lists G39,
                // G0 and G1, as over, under and over.
                text += GoId(number) + "\tp\tG" + std::to_string((number + g) % 40) +
                        (g % 2 == 0 ? "\tover\n" : "\tunder\n");
            }
        }
        return text;
    }();
    return report;
}

// Lists the same categories as FixedGeneReport, by plain number where that one writes GO ids, so
// the two can be matched.
const std::string& FixedSummary() {
    static const std::string summary = [] {
        std::string text;
        for (int number : KnownCategories()) {
            text += std::to_string(number) + "\t40\t1\t2\t3\t0.001\t0.5\t0.5\tcategory " +
                    std::to_string(number) + "\n";
        }
        return text;
    }();
    return summary;
}

bool HoldsLineBreakOrTab(const std::string& name) {
    return name.find_first_of("\t\n") != std::string::npos;
}

// What every import must leave: the model invariants, names that are single fields,
// and a set count that agrees with what the import says it added.
std::string CheckImport(const CWorkspace& workspace, const CImportResult& result,
                        bool labelledSets) {
    std::string problem = FindInvariantViolation(workspace, labelledSets);
    if (!problem.empty()) {
        return problem;
    }
    const CSetCollection& collection = workspace.collection;
    // Holds only when the workspace was empty before the import, as the runs here ensure.
    if (result.setsAdded != collection.GetCount()) {
        return "the import reports " + std::to_string(result.setsAdded) +
               " sets, the collection holds " + std::to_string(collection.GetCount());
    }
    for (int k = 0; k < collection.GetCount(); ++k) {
        const CSet& set = *collection.GetSet(k);
        if (HoldsLineBreakOrTab(set.name)) {
            return "set " + std::to_string(k) + " has a name with a tab or a line end";
        }
        for (const std::string& element : set.elements) {
            if (HoldsLineBreakOrTab(element)) {
                return "set " + std::to_string(k) + " has an element with a tab or a line end";
            }
        }
    }
    return {};
}

}  // namespace

std::string RunSetFiles(std::string_view input) {
    if (input.empty()) {
        return {};
    }
    // The cast keeps bytes above 127 from turning negative. The low two bits choose one to four
    // files and the top bit adds a path that is not written: 0x82 gives three files and the
    // missing one.
    const unsigned selector = static_cast<unsigned char>(input.front());
    const std::string_view rest = input.substr(1);
    const std::size_t files = 1 + (selector & 3u);
    const std::size_t chunk = rest.size() / files;
    std::vector<std::string> paths;
    std::vector<std::vector<std::string>> readAlone;
    for (std::size_t f = 0; f < files; ++f) {
        // The last file takes the remainder: 10 bytes over three files split as 3, 3 and 4. With
        // fewer bytes than files the chunk is 0, so all but the last file are empty.
        const std::size_t size = f + 1 == files ? std::string_view::npos : chunk;
        paths.push_back(
            Scratch().Write("s" + std::to_string(f) + ".set.txt", rest.substr(f * chunk, size)));
        readAlone.emplace_back();
        ReadSetFile(paths.back(), readAlone.back());
    }
    if ((selector & 0x80u) != 0) {
        paths.push_back(Scratch().PathOf("missing.txt"));
        // The missing file is expected to import as an empty set, which keeps set f and path f in
        // step.
        readAlone.emplace_back();
    }
    CWorkspace workspace(1u);
    CImportSteps steps;
    const CImportResult result = CImporter(workspace, steps).ImportSetFiles(paths);
    if (std::string problem = CheckImport(workspace, result, false); !problem.empty()) {
        return problem;
    }
    // Open puts every set's elements in membership order, so compare them as multisets.
    for (std::size_t f = 0; f < paths.size(); ++f) {
        // Needs one set per path, in path order. Sorting works on copies and leaves the workspace
        // as imported.
        std::vector<std::string> imported =
            workspace.collection.GetSet(static_cast<int>(f))->elements;
        std::vector<std::string> alone = readAlone[f];
        std::sort(imported.begin(), imported.end());
        std::sort(alone.begin(), alone.end());
        if (imported != alone) {
            return "set " + std::to_string(f) + " differs from its file read alone";
        }
    }
    return {};
}

// The whole input is the list file, with no option byte taken off.
std::string RunListFile(std::string_view input) {
    const std::string path = Scratch().Write("sets.list.txt", input);
    CWorkspace workspace(1u);
    CImportSteps steps;
    const CImportResult result = CImporter(workspace, steps).ImportListFile(path);
    return CheckImport(workspace, result, false);
}

namespace {

// Takes paths, the summary first. Each caller writes the input as one report and pairs it with the
// fixed other one.
std::string RunKestrix(const std::string& summary, const std::string& genes) {
    CWorkspace workspace(1u);
    CImportSteps steps;
    CKestrixTables tables;
    const CImportResult result =
        CImporter(workspace, steps).ImportKestrix(tables, summary, genes, 0, 1.0);
    return CheckImport(workspace, result, false);
}

}  // namespace

std::string RunKestrixSummary(std::string_view input) {
    return RunKestrix(Scratch().Write("report.se", input),
                      Scratch().Write("fixed.gce", FixedGeneReport()));
}

std::string RunKestrixGenes(std::string_view input) {
    return RunKestrix(Scratch().Write("fixed.se", FixedSummary()),
                      Scratch().Write("report.gce", input));
}

std::string RunClusterings(std::string_view input) {
    if (input.size() < 2) {
        return {};
    }
    const std::string_view rest = input.substr(2);
    const std::size_t offset = static_cast<unsigned char>(input[0]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(input[1])) << 8;
    // The two bytes form a little-endian offset; the + 1 lets either file be empty and avoids a
    // division by zero. Bytes 0x05 0x01 give 261, and with 100 bytes left the split is 261 % 101 =
    // 59, so the files get 59 and 41 bytes.
    const std::size_t split = offset % (rest.size() + 1);
    const std::string first = Scratch().Write("run1.dat", rest.substr(0, split));
    const std::string second = Scratch().Write("run2.txt", rest.substr(split));
    CWorkspace workspace(1u);
    CImportSteps steps;
    const CImportResult result = CImporter(workspace, steps).ImportClusterings(first, second);
    // Clusterings label their sets, so one source label per set is required here, unlike in the
    // other imports.
    return CheckImport(workspace, result, true);
}

namespace {

// Writes the bytes to the scratch file of that name, gzip-compressed when asked.
std::string WriteInput(const std::string& name, std::string_view bytes, bool compressed) {
    if (!compressed) {
        return Scratch().Write(name, bytes);
    }
    // The suffix is added here, so callers must use the returned path; an empty one means the file
    // could not be opened.
    const std::string path = Scratch().PathOf(name + ".gz");
    gzFile file = gzopen(path.c_str(), "wb");
    if (file == nullptr) {
        return {};
    }
    if (!bytes.empty()) {
        gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    gzclose(file);
    return path;
}

}  // namespace

std::string RunGeneSets(std::string_view input) {
    if (input.empty()) {
        return {};
    }
    const unsigned selector = static_cast<unsigned char>(input.front());
    const std::string_view rest = input.substr(1);
    // Bit 0 picks the file name and bit 1 compression: selector 3 writes sets.gmx.gz.
    const std::string path =
        WriteInput((selector & 1u) != 0 ? "sets.gmx" : "sets.gmt", rest, (selector & 2u) != 0);
    if (path.empty()) {
        return "cannot write the collection";
    }
    const auto collection = CGeneSetCollection::Read(path);
    // However malformed the bytes, reading must yield a collection, since the file itself was just
    // written.
    if (!collection) {
        return "a written collection cannot be read";
    }
    for (const CGeneSet& set : collection->sets) {
        if (set.name.empty() || set.genes.empty()) {
            return "a set without a name or genes was kept";
        }
        for (const std::string& gene : set.genes) {
            if (gene.empty() || HoldsLineBreakOrTab(gene)) {
                return "an empty gene or one with a tab or line end";
            }
        }
    }
    // The model holds at most kMaxSets sets, so the pick is given that limit before the import.
    const CGeneSetPick pick = collection->Pick({}, kMaxSets);
    CWorkspace workspace(1u);
    CImportSteps steps;
    const CImportResult result =
        CImporter(workspace, steps).ImportGeneSets(*collection, pick.indices);
    return CheckImport(workspace, result, false);
}

std::string RunCsvSetFile(std::string_view input) {
    const std::string path = Scratch().Write("table.csv", input);
    std::vector<std::string> alone;
    ReadSetFile(path, alone);
    CWorkspace workspace(1u);
    CImportSteps steps;
    const CImportResult result = CImporter(workspace, steps).ImportSetFiles({path});
    if (std::string problem = CheckImport(workspace, result, false); !problem.empty()) {
        return problem;
    }
    // Only the counts are compared here, and the single path is expected to give set 0 even for an
    // empty input.
    if (workspace.collection.GetSet(0)->GetElementCount() != static_cast<int>(alone.size())) {
        return "the imported set differs from its file read alone";
    }
    return {};
}

namespace {

// Every column has one value or code per element, and codes name its categories.
std::string CheckAttributeColumns(const CElementAttributes& attributes) {
    const std::size_t elements = attributes.ElementNames().size();
    for (int c = 0; c < attributes.ColumnCount(); ++c) {
        const CAttributeColumn& column = attributes.Column(c);
        const std::string which = "attribute column " + std::to_string(c);
        if (column.name.empty()) {
            return which + " has no name";
        }
        // A name used twice fails here, as the lookup gives one index and the other column does
        // not match it.
        if (attributes.FindColumn(column.name) != c) {
            return which + " is not found by its name";
        }
        if (column.IsNumeric() ? column.values.size() != elements
                               : column.codes.size() != elements) {
            return which + " does not have one cell per element";
        }
        for (const std::int32_t code : column.codes) {
            // -1 is allowed and names no category; with three categories the valid codes are -1 to
            // 2.
            if (code < -1 || code >= static_cast<std::int32_t>(column.categories.size())) {
                return which + " has a category code out of range";
            }
        }
    }
    return {};
}

}  // namespace

std::string RunAttributeTable(std::string_view input) {
    if (input.empty()) {
        return {};
    }
    const unsigned selector = static_cast<unsigned char>(input.front());
    // Bit 0 compresses the file; bit 1 is passed to the load further down.
    const std::string path = WriteInput("attributes.tsv", input.substr(1), (selector & 1u) != 0);
    if (path.empty()) {
        return "cannot write the attribute table";
    }
    const auto read = ReadDelimitedTable(path);
    // Being refused is a valid outcome for arbitrary bytes, so only a table that was read is
    // checked: at least two columns, every row as wide as the header, no line ends inside fields.
    if (const auto* table = std::get_if<CDelimitedTable>(&read)) {
        if (table->header.size() < 2) {
            return "a table of fewer than two columns was read";
        }
        for (const auto& row : table->rows) {
            if (row.size() != table->header.size()) {
                return "a row has another number of fields than the header";
            }
            for (const std::string& field : row) {
                if (field.find_first_of("\r\n") != std::string::npos) {
                    return "a field holds a line end";
                }
            }
        }
    }
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("G" + std::to_string(i));
    }
    // Differs from G1 only in case, and makes 41 elements in all.
    names.push_back("g1");
    CElementAttributes attributes;
    const auto loaded = attributes.Load({path, "", (selector & 2u) != 0}, names);
    if (const auto* report = std::get_if<CAttributeLoadReport>(&loaded)) {
        // A load that succeeds must report values for at least one element and count all 41; one
        // that is refused must leave no columns.
        if (report->elementsWithValues < 1 || report->elementsWithValues > report->elementCount ||
            report->elementCount != static_cast<int>(names.size())) {
            return "the load reports " + std::to_string(report->elementsWithValues) + " of " +
                   std::to_string(report->elementCount) + " elements with values";
        }
    } else if (!attributes.Empty()) {
        return "a refused table left columns";
    }
    if (std::string problem = CheckAttributeColumns(attributes); !problem.empty()) {
        return problem;
    }
    // Keeps G0 to G6 and adds a name that was not there at the load, so the columns have to follow
    // both removed and added elements.
    names.resize(7);
    names.push_back("new");
    attributes.Rebind(names);
    return CheckAttributeColumns(attributes);
}

// The table is static, so the returned reference stays valid; a new run is listed by adding a row.
const std::vector<CReaderRun>& AllReaderRuns() {
    static const std::vector<CReaderRun> runs = {
        {"set_file", RunSetFiles},
        {"list_file", RunListFile},
        {"kestrix_summary", RunKestrixSummary},
        {"kestrix_genes", RunKestrixGenes},
        {"clustering", RunClusterings},
        {"gene_sets", RunGeneSets},
        {"csv_file", RunCsvSetFile},
        {"attribute_table", RunAttributeTable},
    };
    return runs;
}
