#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/import/GeneSetCollection.h"
#include "core/ranking/OverlapStatistics.h"
#include "core/stats/EnrichmentBackground.h"

// The sizes a category must have, counted within the background, to be tested.
struct CCategoryBounds {
    int minSize = 10;
    int maxSize = 500;
    friend bool operator==(const CCategoryBounds&, const CCategoryBounds&) = default;
};

// One category tested against a selection: a selection of n elements within a background
// of N holds k of the category's K. p = P[X >= k] for X ~ Hypergeometric(N, K, n), the
// one-sided over-representation tail; q its Benjamini-Hochberg value over every category
// tested; expected = nK / N; fold = k / expected. p and q are kept as natural logarithms,
// exact where the probability is below the range of a double.
struct CEnrichmentRow {
    int category = 0;  // index among the tested categories (CGeneSetEnrichment::Category)
    long categorySize = 0;
    long overlap = 0;
    double expected = 0.0;
    double fold = 0.0;
    double logP = 0.0;
    double logQ = 0.0;
    std::vector<std::uint32_t> elements;  // the overlap, as element ids, in selection order
};

// A selection tested against every category within the bounds.
struct CEnrichmentResult {
    long universe = 0;
    long selected = 0;  // n: the distinct selection elements within the background
    long leftOut = 0;   // distinct selection elements outside the background
    // Every tested category, those without overlap included (p = 1), smallest p first,
    // ties in collection order.
    std::vector<CEnrichmentRow> rows;
    // "background: 17,697 loaded elements; 3 selected elements outside it left out".
    std::string statement;
};

// One category against each of many selections (the columns of the matrix): p and q of
// every selection, q over the selections.
struct CSelectionSignificance {
    long selected = 0;
    long overlap = 0;
    double logP = 0.0;
    double logQ = 0.0;
};

// Gene-set categories prepared for enrichment tests against one background: cut to the
// background (when it is a list), their repeated genes counted once, those outside the
// size bounds dropped, and an index from each element to the categories that hold it, so
// that counting the overlaps of a selection costs the memberships of its elements, not
// the number of categories.
class CGeneSetEnrichment {
public:
    struct CCategory {
        std::string name;
        std::string description;
        long size = 0;  // K within the background
    };

    // Nothing, with one line in error, when no category falls within the bounds or a
    // background given as a count is smaller than the distinct elements of the data
    // (loadedElements) and the categories together.
    static std::optional<CGeneSetEnrichment> Prepare(const CGeneSetCollection& collection,
                                                     const CEnrichmentBackground& background,
                                                     const std::vector<std::string>& loadedElements,
                                                     CCategoryBounds bounds, std::string& error);

    // The selection (names, repeats counted once) against every category. Nothing, with one
    // line in error, when no selection element lies in the background or the background
    // is smaller than the selection.
    std::optional<CEnrichmentResult> Test(const std::vector<std::string>& selection,
                                          std::string& error) const;

    // Each selection against every category, with its own q over the categories; only the
    // rows with q <= qMax are kept, smallest p first. A selection without an element in
    // the background keeps no row. Runs on several threads.
    std::vector<std::vector<CEnrichmentRow>> TestEach(
        const std::vector<std::vector<std::string>>& selections, double qMax) const;

    // One category against each selection, q over the selections that hold at least one
    // background element (the others keep p = q = 1 and take no part).
    std::vector<CSelectionSignificance> CategoryAcross(
        int category, const std::vector<std::vector<std::string>>& selections) const;

    int CategoryCount() const { return static_cast<int>(categories_.size()); }
    const CCategory& Category(int c) const { return categories_[static_cast<std::size_t>(c)]; }
    // The first tested category of that name, -1 when none.
    int FindCategory(const std::string& name) const;
    const std::string& ElementName(std::uint32_t id) const { return names_[id]; }
    long Universe() const { return universe_; }
    const CEnrichmentBackground& Background() const { return background_; }

private:
    static constexpr std::uint32_t kNotInCategories = UINT32_MAX;
    static constexpr std::uint32_t kOutsideBackground = UINT32_MAX - 1;

    // The element's id in the categories' index, kNotInCategories for an element of a
    // counted background that no category holds, kOutsideBackground for one outside a
    // listed background.
    std::uint32_t Classify(const std::string& name) const;
    // The distinct selection elements as ids (background elements outside every category
    // are counted in selected but carry no id) and how many lay outside the background.
    struct CSelectionIds {
        std::vector<std::uint32_t> ids;
        long selected = 0;
        long leftOut = 0;
        // Something in the background, and no more than the background holds: a listed
        // background smaller than the selection cannot be the one it was drawn from.
        bool TestableIn(long universe) const {
            return selected > 0 && selected + leftOut <= universe;
        }
    };
    CSelectionIds Resolve(const std::vector<std::string>& selection) const;
    // The rows of the categories the ids meet (counts is scratch of CategoryCount() zeros,
    // left zero again), p filled in, q not yet.
    std::vector<CEnrichmentRow> CountOverlaps(const std::vector<std::uint32_t>& ids, long selected,
                                              std::vector<long>& counts) const;
    CEnrichmentRow RowOf(int category, long overlap, long selected) const;

    CEnrichmentBackground background_;
    long universe_ = 0;
    std::vector<CCategory> categories_;
    // Element ids: every element of a listed background, or the genes of every category
    // of the collection for a counted one.
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::uint32_t> idOfName_;
    // Categories of element id e: categoriesOf_[firstCategory_[e] .. firstCategory_[e + 1]).
    std::vector<std::uint32_t> firstCategory_;
    std::vector<std::uint32_t> categoriesOf_;
    CLogFactorials logFactorials_;
};

// The selections ordered by one category's significance: smallest p first, ties in the
// order given (entry i of the result is the index of the selection at position i).
std::vector<int> SignificanceOrder(const std::vector<CSelectionSignificance>& significance);

// A probability given by its natural logarithm in the form of "%.6e", also where it is
// below the range of a double: "1.234567e-512".
std::string ScientificFromLog(double logP);
