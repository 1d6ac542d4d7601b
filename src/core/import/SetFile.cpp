/*
 * Turns set files, plain or gzipped, into lists of distinct names, and paths into set names and
 * titles. ReadSetFile does the reading in a callback that ReadTextFile may run twice;
 * ReadSetFileContents wraps it for one file, and ReadSetFiles runs that for many in parallel.
 */
#include "core/import/SetFile.h"

#include <algorithm>
#include <cctype>

#include "core/import/CsvRecordReader.h"
#include "core/import/DistinctNames.h"
#include "core/import/FieldRules.h"
#include "core/import/LineReader.h"
#include "core/model/ParallelFor.h"

namespace {

bool HasCsvExtension(const std::string& path) {
    // The base name comes first, so a dot in a directory name is not taken for the extension;
    // "Up.CSV.gz" then gives ".csv".
    std::string extension = PathWithoutGzip(BaseNameOfPath(path));
    const std::size_t dot = extension.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    extension.erase(0, dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".csv";
}

}  // namespace

bool ReadSetFile(const std::string& path, std::vector<std::string>& names, CInputNotes* notes) {
    CInputNotes found;
    CDistinctNames read;
    const bool opened = ReadTextFile(path, found, [&](CLineReader& reader) {
        // Drops the names gathered before the bad byte when the file is read again as
        // Windows-1252.
        read.Take();
        std::string line;
        while (reader.ReadLine(line) && IsBlankLine(line)) {
        }
        // Still blank means the file ran out without a name: an empty list, not a failure by
        // itself.
        if (IsBlankLine(line)) {
            return;
        }
        // The first non-blank line decides for the whole file; it is pushed back so that its own
        // first field is read too.
        if (HasCsvExtension(path) && LooksCommaSeparated(line)) {
            CCsvRecordReader records(reader);
            records.PushBack(std::move(line));
            std::string name;
            while (records.ReadFirstField(name)) {
                read.Add(name);
            }
            return;
        }
        read.Add(FirstField(line));
        std::string_view name;
        while (reader.ReadFirstField(name)) {
            read.Add(name);
        }
    });
    found.mergedRepeats = read.MergedRepeats();
    if (notes != nullptr) {
        *notes = found;
    }
    if (!opened || !found.error.empty()) {
        return false;
    }
    names = read.Take();
    return true;
}

CSetFileContents ReadSetFileContents(const std::string& path, CInputNotes* notes) {
    std::vector<std::string> names;
    if (!ReadSetFile(path, names, notes)) {
        return std::nullopt;
    }
    return names;
}

std::vector<CSetFileContents> ReadSetFiles(const std::vector<std::string>& paths,
                                           std::vector<CInputNotes>* notes) {
    std::vector<CSetFileContents> contents(paths.size());
    std::vector<CInputNotes> found(paths.size());
    // Each call writes only the entries of its own index, in vectors sized beforehand.
    ParallelFor(0, static_cast<int>(paths.size()), ParallelThreads(), [&](int i) {
        const auto file = static_cast<std::size_t>(i);
        found[file].path = paths[file];
        contents[file] = ReadSetFileContents(paths[file], &found[file]);
    });
    if (notes != nullptr) {
        *notes = std::move(found);
    }
    return contents;
}

std::string BaseNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SetNameFromPath(const std::string& path) {
    const std::string base = BaseNameOfPath(path);
    return CleanName(base.substr(0, base.find('.')));
}

std::string FileTitleFromPath(const std::string& path) {
    const std::string base = BaseNameOfPath(path);
    const std::size_t dot = base.rfind('.');
    // Cuts at the last dot, so "up.v2.txt" gives "up.v2" where SetNameFromPath gives "up"; ".txt"
    // stays whole.
    return CleanName(dot == std::string::npos || dot == 0 ? base : base.substr(0, dot));
}
