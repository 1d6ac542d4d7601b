/*
 * Carries an enrichment from its settings to a finished table. PrepareEnrichment checks and reads
 * the inputs, then builds the categories; RunEnrichment tests a selection against them; the table
 * functions turn each resulting row into text. The first step that fails ends the run with its
 * reason in error. Rows refer to categories and elements by number, so they can be written out
 * only with the enrichment that produced them.
 */
#include "core/stats/EnrichmentRun.h"

#include "core/import/BinaryInput.h"
#include "core/import/CLocaleNumbers.h"
#include "core/model/SetCollection.h"

namespace {

std::string Fixed(double value) {
    return FormatFixed(value, 6);
}

// Only the list kind can fail, and FromFile has then already filled error.
std::optional<CEnrichmentBackground> BackgroundOf(const CEnrichmentSettings& settings,
                                                  const CSetCollection& loaded,
                                                  std::string& error) {
    switch (settings.background) {
        case CEnrichmentBackground::Kind::kCount:
            return CEnrichmentBackground::OfCount(settings.backgroundCount);
        case CEnrichmentBackground::Kind::kList:
            return CEnrichmentBackground::FromFile(settings.backgroundFile, error);
        case CEnrichmentBackground::Kind::kLoaded:
            break;
    }
    return CEnrichmentBackground::Loaded(loaded);
}

}  // namespace

std::optional<CGeneSetEnrichment> PrepareEnrichment(const CEnrichmentSettings& settings,
                                                    const CSetCollection& loaded,
                                                    std::string& error) {
    if (settings.collections.empty()) {
        error = "no gene-set collection chosen";
        return std::nullopt;
    }
    // The background file joins the collections here so that one check covers every file to be
    // read, before any of them is opened for its contents.
    std::vector<std::string> inputs = settings.collections;
    if (settings.background == CEnrichmentBackground::Kind::kList) {
        inputs.push_back(settings.backgroundFile);
    }
    if (const auto refused = RefusedInputMessage(inputs)) {
        error = *refused;
        return std::nullopt;
    }
    std::string failed;
    std::string reason;
    // ReadAll names the file that failed in failed, which is needed because several collections
    // may have been asked for.
    const auto collection = CGeneSetCollection::ReadAll(settings.collections, failed, &reason);
    if (!collection) {
        error = WhyUnreadable("the collection", failed, reason);
        return std::nullopt;
    }
    if (collection->sets.empty()) {
        error = settings.collections.size() == 1
                    ? "the collection " + settings.collections.front() + " holds no gene set"
                    : "the collections hold no gene set";
        return std::nullopt;
    }
    const auto background = BackgroundOf(settings, loaded, error);
    if (!background) {
        return std::nullopt;
    }
    // The loaded elements are passed whatever the background is: with a bare count, Prepare needs
    // them to see whether that count can hold the data and the categories together.
    return CGeneSetEnrichment::Prepare(*collection, *background, DistinctLoadedElements(loaded),
                                       settings.bounds, error);
}

std::optional<CEnrichmentRun> RunEnrichment(const CEnrichmentSettings& settings,
                                            const CSetCollection& loaded,
                                            const std::vector<std::string>& selection,
                                            std::string& error) {
    auto enrichment = PrepareEnrichment(settings, loaded, error);
    if (!enrichment) {
        return std::nullopt;
    }
    auto result = enrichment->Test(selection, error);
    if (!result) {
        return std::nullopt;
    }
    // The result keeps element ids and category indices that mean something only to this
    // enrichment, so both are moved into the run together. The move has to follow Test, which
    // still uses the enrichment.
    return CEnrichmentRun{std::move(*enrichment), std::move(*result)};
}

std::string EnrichmentTableHeader() {
    return "category\tdescription\tK\tk\texpected\tfold\tp\tq\telements\t-log10(p)\n";
}

std::string EnrichmentTableLine(const CGeneSetEnrichment& enrichment, const CEnrichmentRow& row) {
    const CGeneSetEnrichment::CCategory& category = enrichment.Category(row.category);
    // The order of the fields must match EnrichmentTableHeader. p and q are still natural
    // logarithms here, so values too small for a double are written with their true exponent and
    // not as zero.
    std::string line = category.name + '\t' + category.description + '\t' +
                       std::to_string(row.categorySize) + '\t' + std::to_string(row.overlap) +
                       '\t' + Fixed(row.expected) + '\t' + Fixed(row.fold) + '\t' +
                       ScientificFromLog(row.logP) + '\t' + ScientificFromLog(row.logQ) + '\t';
    // A row without overlap leaves this field empty, but its tabs stay and the columns keep their
    // places.
    for (std::size_t e = 0; e < row.elements.size(); ++e) {
        line += (e > 0 ? "," : "") + enrichment.ElementName(row.elements[e]);
    }
    return line + '\t' + Fixed(MinusLog10(row.logP)) + '\n';
}
