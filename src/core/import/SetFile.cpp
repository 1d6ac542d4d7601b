/*
 * Turns set files into lists of element names, and paths into set names and titles. ReadSetFile
 * uses the first non-blank line to choose between CSV records and plain lines, then reads the rest
 * through the same CLineReader. ReadSetFileContents wraps that result in an optional, and
 * ReadSetFiles runs the wrapper on several threads, one output entry per path.
 */
#include "core/import/SetFile.h"

#include <algorithm>
#include <cctype>

#include "core/import/CsvRecordReader.h"
#include "core/import/FieldRules.h"
#include "core/import/LineReader.h"
#include "core/model/ParallelFor.h"

namespace {

// Cuts the directory and a final ".gz" first, so "up.CSV.gz" is tested as ".csv".
bool HasCsvExtension(const std::string& path) {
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

bool ReadSetFile(const std::string& path, std::vector<std::string>& names) {
    CLineReader reader(path);
    if (!reader.IsOpen()) {
        return false;
    }
    std::vector<std::string> read;
    std::string line;
    // Stops on the first non-blank line. If the file ends first, line is still blank, and neither
    // branch below adds a name.
    while (reader.ReadLine(line) && IsBlankLine(line)) {
    }
    if (!IsBlankLine(line) && HasCsvExtension(path) && LooksCommaSeparated(line)) {
        CCsvRecordReader records(reader);
        // This line has already been taken from the reader, so it is handed back to be parsed as
        // the first record.
        records.PushBack(std::move(line));
        std::string name;
        while (records.ReadFirstField(name)) {
            read.push_back(name);
        }
    } else if (!IsBlankLine(line)) {
        read.emplace_back(FirstField(line));
        std::string_view name;
        while (reader.ReadFirstField(name)) {
            read.emplace_back(name);
        }
    }
    names = std::move(read);
    return true;
}

CSetFileContents ReadSetFileContents(const std::string& path) {
    std::vector<std::string> names;
    if (!ReadSetFile(path, names)) {
        return std::nullopt;
    }
    return names;
}

std::vector<CSetFileContents> ReadSetFiles(const std::vector<std::string>& paths) {
    std::vector<CSetFileContents> contents(paths.size());
    // The vector has its full size beforehand and each call writes only entry i, so the threads
    // need no lock.
    ParallelFor(0, static_cast<int>(paths.size()), ParallelThreads(), [&](int i) {
        contents[static_cast<std::size_t>(i)] =
            ReadSetFileContents(paths[static_cast<std::size_t>(i)]);
    });
    return contents;
}

std::string BaseNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SetNameFromPath(const std::string& path) {
    // "up.v2.csv" gives "up"; a name that starts with a dot gives an empty string.
    const std::string base = BaseNameOfPath(path);
    return base.substr(0, base.find('.'));
}

std::string FileTitleFromPath(const std::string& path) {
    const std::string base = BaseNameOfPath(path);
    const std::size_t dot = base.rfind('.');
    // Cuts at the last dot, so "up.v2.csv" gives "up.v2"; a leading dot starts no extension, and
    // ".csv" stays whole.
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}
