/*
 * Makes import records fit to be stored and shown: paths become absolute, a record gets a one-line
 * title, and its kind converts to a fixed name and back. Both conversions search the same table,
 * so a change there reaches both directions at once.
 */
#include "core/import/ImportRecord.h"

#include <array>
#include <filesystem>
#include <utility>

#include "core/import/SetFile.h"

namespace {

// These strings end up in saved files, so changing one makes ImportKindFromName reject files
// written with the old text. A kind without a row here would get an empty name, which does not
// convert back.
constexpr std::array<std::pair<CImportRecord::Kind, const char*>, 5> kKindNames = {{
    {CImportRecord::Kind::kSetFiles, "set files"},
    {CImportRecord::Kind::kList, "list"},
    {CImportRecord::Kind::kKestrix, "kestrix"},
    {CImportRecord::Kind::kClusterings, "clusterings"},
    {CImportRecord::Kind::kGeneSets, "gene sets"},
}};

// The first file names, then an ellipsis for the rest.
std::string FewNames(const std::vector<std::string>& paths, std::size_t shown) {
    std::string text;
    for (std::size_t i = 0; i < paths.size() && i < shown; ++i) {
        text += (i == 0 ? "" : ", ") + BaseNameOfPath(paths[i]);
    }
    return paths.size() > shown ? text + ", ..." : text;
}

// A record may hold fewer paths than its title mentions; "?" then stands in instead of a read past
// the end.
std::string PathAt(const std::vector<std::string>& paths, std::size_t i) {
    return i < paths.size() ? BaseNameOfPath(paths[i]) : std::string("?");
}

}  // namespace

CImportRecord CImportRecord::WithAbsolutePaths(CImportRecord record) {
    for (std::string& path : record.paths) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        // A path that is empty or cannot be resolved stays as it was. lexically_normal works on
        // the text alone: "/data/x/../up.txt" becomes "/data/up.txt" without looking at the disk.
        if (!error && !path.empty()) {
            path = absolute.lexically_normal().string();
        }
    }
    return record;
}

std::string CImportRecord::Title() const {
    switch (kind) {
        case Kind::kSetFiles:
            return paths.size() == 1
                       ? "set file " + PathAt(paths, 0)
                       : std::to_string(paths.size()) + " set files: " + FewNames(paths, 2);
        case Kind::kList:
            return "list " + PathAt(paths, 0);
        case Kind::kKestrix:
            return "Kestrix " + PathAt(paths, 0) + " and " + PathAt(paths, 1);
        case Kind::kClusterings:
            return "clusterings " + PathAt(paths, 0) + " and " + PathAt(paths, 1);
        case Kind::kGeneSets:
            return std::to_string(pickedSets.size()) + " gene sets of " + PathAt(paths, 0);
    }
    return {};
}

const char* ImportKindName(CImportRecord::Kind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) {
            return name;
        }
    }
    return "";
}

// The match is case-sensitive, and kind is left untouched when the result is false.
bool ImportKindFromName(const std::string& name, CImportRecord::Kind& kind) {
    for (const auto& [k, kindName] : kKindNames) {
        if (name == kindName) {
            kind = k;
            return true;
        }
    }
    return false;
}
