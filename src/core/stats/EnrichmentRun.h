#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/stats/GeneSetEnrichment.h"

class CSetCollection;

// What an enrichment is asked to use: the collection files, the size bounds and the
// background (a file's path or a count where its kind asks for one). Sessions keep it.
struct CEnrichmentSettings {
    std::vector<std::string> collections;
    CCategoryBounds bounds;
    CEnrichmentBackground::Kind background = CEnrichmentBackground::Kind::kLoaded;
    std::string backgroundFile;
    long backgroundCount = 0;
    friend bool operator==(const CEnrichmentSettings&, const CEnrichmentSettings&) = default;
};

// The categories prepared and one selection tested against them.
struct CEnrichmentRun {
    CGeneSetEnrichment enrichment;
    CEnrichmentResult result;
};

// Reads the collections and the background the settings name and prepares the categories
// against the loaded sets; nothing, with one line in error, when a file cannot be read
// (or is refused as binary) or the categories cannot be tested on that background.
std::optional<CGeneSetEnrichment> PrepareEnrichment(const CEnrichmentSettings& settings,
                                                    const CSetCollection& loaded,
                                                    std::string& error);

// PrepareEnrichment, then the selection's test.
std::optional<CEnrichmentRun> RunEnrichment(const CEnrichmentSettings& settings,
                                            const CSetCollection& loaded,
                                            const std::vector<std::string>& selection,
                                            std::string& error);

// The header line of the tab-separated table of an enrichment, and one line per row:
// category, description, K, k, expected, fold, p, q, the overlapping elements
// (comma-separated) and -log10 p, each line ending in "\n".
std::string EnrichmentTableHeader();
std::string EnrichmentTableLine(const CGeneSetEnrichment& enrichment, const CEnrichmentRow& row);
