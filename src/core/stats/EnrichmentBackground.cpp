/*
 * Builds the background of an enrichment test from the loaded sets, a list file or a bare number,
 * and words it for results and errors. Each factory sets the kind and the fields that belong to
 * it, and Size and Describe then choose by that kind. Both list forms pass through the same
 * removal of duplicates, because the size of the list is the size of the population tested.
 */
#include "core/stats/EnrichmentBackground.h"

#include <unordered_set>

#include "core/import/CLocaleNumbers.h"
#include "core/import/SetFile.h"
#include "core/model/SetCollection.h"

namespace {

std::vector<std::string> Distinct(std::vector<std::string> names) {
    std::unordered_set<std::string> seen;
    // insert reports false for a name met before, so the first occurrence stays and the order is
    // kept. The set holds copies, since erase_if moves the strings it keeps and views into them
    // would not last.
    std::erase_if(names, [&seen](const std::string& name) { return !seen.insert(name).second; });
    return names;
}

}  // namespace

std::vector<std::string> DistinctLoadedElements(const CSetCollection& collection) {
    std::vector<std::string> names;
    for (int k = 0; k < collection.GetCount(); ++k) {
        const CSet& set = *collection.GetSet(k);
        names.insert(names.end(), set.elements.begin(), set.elements.end());
    }
    return Distinct(std::move(names));
}

CEnrichmentBackground CEnrichmentBackground::Loaded(const CSetCollection& collection) {
    CEnrichmentBackground background;
    background.kind = Kind::kLoaded;
    background.elements = DistinctLoadedElements(collection);
    return background;
}

std::optional<CEnrichmentBackground> CEnrichmentBackground::FromFile(const std::string& path,
                                                                     std::string& error) {
    std::vector<std::string> names;
    CInputNotes notes;
    if (!ReadSetFile(path, names, &notes)) {
        error = WhyUnreadable("the background file", path, notes.error);
        return std::nullopt;
    }
    names = Distinct(std::move(names));
    // Empty names go before the check for an empty list, so a file that yields nothing else is
    // refused too.
    std::erase(names, std::string());
    if (names.empty()) {
        error = "the background file " + path + " holds no element";
        return std::nullopt;
    }
    CEnrichmentBackground background;
    background.kind = Kind::kList;
    background.elements = std::move(names);
    background.fileName = BaseNameOfPath(path);
    return background;
}

CEnrichmentBackground CEnrichmentBackground::OfCount(long count) {
    CEnrichmentBackground background;
    background.kind = Kind::kCount;
    background.count = count;
    return background;
}

long CEnrichmentBackground::Size() const {
    // OfCount leaves elements empty, so its size has to come from count.
    return kind == Kind::kCount ? count : static_cast<long>(elements.size());
}

std::string CEnrichmentBackground::Describe() const {
    const std::string size = WithThousands(Size());
    switch (kind) {
        case Kind::kLoaded:
            return size + " loaded elements";
        case Kind::kList:
            return size + " elements of " + fileName;
        case Kind::kCount:
            break;
    }
    return size + " elements";
}

std::string WhyUnreadable(const std::string& what, const std::string& path,
                          const std::string& reason) {
    // For the path up.gmt, the reason "up.gmt is damaged" gives "the collection up.gmt is
    // damaged", while "no access" gives "cannot read the collection up.gmt: no access". The path
    // is thus named once either way.
    if (reason.empty()) {
        return "cannot read " + what + " " + path;
    }
    // The readers' reasons name the file first ("up.gmt.gz is damaged: ...").
    return reason.starts_with(path + " ") ? what + " " + reason
                                          : "cannot read " + what + " " + path + ": " + reason;
}
