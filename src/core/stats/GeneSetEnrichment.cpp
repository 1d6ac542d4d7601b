/*
 * Tests selections of elements for over-representation in gene-set categories. Prepare gives every
 * known name an id and builds an index from ids to categories, on which all later tests rely.
 * Resolve turns a selection into distinct ids, CountOverlaps walks the index to count and list the
 * hits, and RowOf computes the significance. Probabilities stay natural logarithms until
 * ScientificFromLog prints them, so very small ones keep their order. The tests are const and
 * share only the prepared data, which lets TestEach run them on several threads.
 */
#include "core/stats/GeneSetEnrichment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_set>

#include "core/import/CLocaleNumbers.h"
#include "core/model/ParallelFor.h"

namespace {

// Selections handed to one thread at a time by TestEach: enough to repay the hand-off.
constexpr int kSelectionsPerShare = 256;

// Ties in p fall back to the category index, which makes the order the same on every run.
void SortBySignificance(std::vector<CEnrichmentRow>& rows) {
    std::sort(rows.begin(), rows.end(), [](const CEnrichmentRow& a, const CEnrichmentRow& b) {
        return a.logP != b.logP ? a.logP < b.logP : a.category < b.category;
    });
}

// tests may exceed the number of rows: categories without overlap have p = 1 and are left out of
// rows, yet they count in the correction. The q values come back in the order of the rows, which
// need not be sorted.
void FillQValues(std::vector<CEnrichmentRow>& rows, std::size_t tests) {
    std::vector<double> logP;
    logP.reserve(rows.size());
    for (const CEnrichmentRow& row : rows) {
        logP.push_back(row.logP);
    }
    const std::vector<double> logQ = BenjaminiHochbergLog(logP, tests);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].logQ = logQ[r];
    }
}

std::string LeftOutClause(long leftOut) {
    if (leftOut == 0) {
        return {};
    }
    return "; " + WithThousands(leftOut) +
           (leftOut == 1 ? " selected element outside it left out"
                         : " selected elements outside it left out");
}

}  // namespace

// Fails when no category fits the bounds or when a given count is too small for the names known.
// The categories keep the order of the collection, and their indices serve as identifiers from
// then on.
std::optional<CGeneSetEnrichment> CGeneSetEnrichment::Prepare(
    const CGeneSetCollection& collection, const CEnrichmentBackground& background,
    const std::vector<std::string>& loadedElements, CCategoryBounds bounds, std::string& error) {
    CGeneSetEnrichment enrichment;
    enrichment.background_ = background;
    const bool listed = background.kind != CEnrichmentBackground::Kind::kCount;
    auto& idOfName = enrichment.idOfName_;
    auto& names = enrichment.names_;
    // Ids are positions in names, handed out without gaps, so they can index plain vectors. A name
    // seen before returns its old id.
    const auto intern = [&](const std::string& name) {
        const auto [at, added] =
            idOfName.try_emplace(name, static_cast<std::uint32_t>(names.size()));
        if (added) {
            names.push_back(name);
        }
        return at->second;
    };
    // All background elements get an id first, even those in no category; Classify can then tell
    // them from names outside the background.
    if (listed) {
        for (const std::string& name : background.elements) {
            intern(name);
        }
    }
    // Each category's distinct genes within the background, as ids; lastCategory marks
    // the ids already taken for the category at hand.
    std::vector<std::vector<std::uint32_t>> members;
    std::vector<int> lastCategory(names.size(), -1);
    for (std::size_t s = 0; s < collection.sets.size(); ++s) {
        const CGeneSet& set = collection.sets[s];
        std::vector<std::uint32_t> ids;
        for (const std::string& gene : set.genes) {
            std::uint32_t id = 0;
            if (listed) {
                const auto found = idOfName.find(gene);
                if (found == idOfName.end()) {
                    continue;
                }
                id = found->second;
            } else {
                id = intern(gene);
                // intern may just have added a name, so the marks grow with it before they are
                // read below.
                lastCategory.resize(names.size(), -1);
            }
            // Storing the index of the category as the mark saves clearing the vector between
            // categories. A gene listed twice in category 3 finds the mark 3 the second time and
            // is skipped.
            if (lastCategory[id] != static_cast<int>(s)) {
                lastCategory[id] = static_cast<int>(s);
                ids.push_back(id);
            }
        }
        const auto size = static_cast<long>(ids.size());
        // The bounds are inclusive and apply to the distinct genes left after the cut to the
        // background, not to the length of the list in the file.
        if (size >= bounds.minSize && size <= bounds.maxSize) {
            enrichment.categories_.push_back({set.name, set.description, size});
            members.push_back(std::move(ids));
        }
    }
    if (enrichment.categories_.empty()) {
        error = "no category of the collection has between " + std::to_string(bounds.minSize) +
                " and " + std::to_string(bounds.maxSize) + " elements in the background";
        return std::nullopt;
    }
    if (listed) {
        enrichment.universe_ = background.Size();
    } else {
        // The count must hold every name known. With 900 names from the collection and 500 loaded
        // elements, 400 of them among those names, at least 1,000 are needed. loadedElements must
        // hold no duplicates, or a name would count twice; genes of categories dropped for their
        // size count as well.
        long distinct = static_cast<long>(names.size());
        for (const std::string& name : loadedElements) {
            distinct += idOfName.contains(name) ? 0 : 1;
        }
        if (background.count < distinct) {
            error = "a background of " + WithThousands(background.count) +
                    " elements is smaller than the " + WithThousands(distinct) +
                    " distinct elements of the data and the categories together";
            return std::nullopt;
        }
        enrichment.universe_ = background.count;
    }
    // The index from elements to categories, in category order for every element.
    auto& first = enrichment.firstCategory_;
    // The categories of element e lie in categoriesOf_ from first[e] up to, but not including,
    // first[e + 1]. The extra entry at the end closes the range of the last element.
    first.assign(names.size() + 1, 0);
    for (const auto& ids : members) {
        for (const std::uint32_t id : ids) {
            // Counting one place ahead lets the running sum below turn counts into starts. For
            // categories {0, 2} and {2} over three elements the counts are 0, 1, 0, 2 and the
            // starts 0, 1, 1, 3, so element 1 has an empty range.
            ++first[id + 1];
        }
    }
    for (std::size_t e = 0; e < names.size(); ++e) {
        first[e + 1] += first[e];
    }
    enrichment.categoriesOf_.resize(first.back());
    // A separate write position per element, because first must keep the starts.
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    // Going through the categories in ascending order leaves each element's range sorted, which
    // the binary search in CategoryAcross requires.
    for (std::size_t c = 0; c < members.size(); ++c) {
        for (const std::uint32_t id : members[c]) {
            enrichment.categoriesOf_[fill[id]++] = static_cast<std::uint32_t>(c);
        }
    }
    // Filled once for the whole universe here, before the const tests read it, possibly from
    // several threads.
    enrichment.logFactorials_.Reserve(enrichment.universe_);
    return enrichment;
}

// When several categories share a name, the first one is returned; -1 means none.
int CGeneSetEnrichment::FindCategory(const std::string& name) const {
    const auto found = std::find_if(categories_.begin(), categories_.end(),
                                    [&name](const CCategory& c) { return c.name == name; });
    return found == categories_.end() ? -1 : static_cast<int>(found - categories_.begin());
}

// With a bare count nobody can say which names belong to the background, so an unknown name is
// taken as a member that is in no category. With a list it is known to lie outside.
std::uint32_t CGeneSetEnrichment::Classify(const std::string& name) const {
    const auto found = idOfName_.find(name);
    if (found != idOfName_.end()) {
        return found->second;
    }
    return background_.kind == CEnrichmentBackground::Kind::kCount ? kNotInCategories
                                                                   : kOutsideBackground;
}

// Elements in no category count in selected but get no id: they enlarge the sample without adding
// to any overlap. The ids are distinct, which CountOverlaps needs to count each element once.
CGeneSetEnrichment::CSelectionIds CGeneSetEnrichment::Resolve(
    const std::vector<std::string>& selection) const {
    CSelectionIds resolved;
    // The views point into selection, which outlives this set, so no name is copied.
    std::unordered_set<std::string_view> seen;
    seen.reserve(selection.size());
    for (const std::string& name : selection) {
        if (!seen.insert(name).second) {
            continue;
        }
        const std::uint32_t id = Classify(name);
        if (id == kOutsideBackground) {
            ++resolved.leftOut;
            continue;
        }
        ++resolved.selected;
        if (id != kNotInCategories) {
            resolved.ids.push_back(id);
        }
    }
    return resolved;
}

CEnrichmentRow CGeneSetEnrichment::RowOf(int category, long overlap, long selected) const {
    CEnrichmentRow row;
    row.category = category;
    row.categorySize = Category(category).size;
    row.overlap = overlap;
    row.expected = ExpectedPairOverlap(universe_, row.categorySize, selected);
    // An expected overlap of zero gives fold 0 in place of a division by zero.
    row.fold = row.expected > 0.0 ? static_cast<double>(overlap) / row.expected : 0.0;
    row.logP = PairUpperTail(logFactorials_, universe_, row.categorySize, selected, overlap).logP;
    return row;
}

// Returns rows only for categories that share an element with ids, with logQ still to be filled.
// counts needs one entry per category, all zero on entry, and is zero again on return, so a caller
// can reuse it for many selections without clearing it.
std::vector<CEnrichmentRow> CGeneSetEnrichment::CountOverlaps(const std::vector<std::uint32_t>& ids,
                                                              long selected,
                                                              std::vector<long>& counts) const {
    std::vector<std::uint32_t> touched;
    for (const std::uint32_t id : ids) {
        for (std::uint32_t at = firstCategory_[id]; at < firstCategory_[id + 1]; ++at) {
            // The first hit on a category also records it in touched, so the later steps visit the
            // categories met and not all of them.
            if (counts[categoriesOf_[at]]++ == 0) {
                touched.push_back(categoriesOf_[at]);
            }
        }
    }
    std::vector<CEnrichmentRow> rows;
    rows.reserve(touched.size());
    for (const std::uint32_t c : touched) {
        rows.push_back(RowOf(static_cast<int>(c), counts[c], selected));
        rows.back().elements.reserve(static_cast<std::size_t>(counts[c]));
        // From here on the count of a met category is the position of its row.
        counts[c] = static_cast<long>(rows.size()) - 1;
    }
    // The second walk over the same ranges finds each row through counts and lists the ids in the
    // order of the selection. Since the overlap was reserved above, the lists do not grow again.
    for (const std::uint32_t id : ids) {
        for (std::uint32_t at = firstCategory_[id]; at < firstCategory_[id + 1]; ++at) {
            rows[static_cast<std::size_t>(counts[categoriesOf_[at]])].elements.push_back(id);
        }
    }
    // Only touched entries were changed, so only these are reset.
    for (const std::uint32_t c : touched) {
        counts[c] = 0;
    }
    return rows;
}

std::optional<CEnrichmentResult> CGeneSetEnrichment::Test(const std::vector<std::string>& selection,
                                                          std::string& error) const {
    const CSelectionIds resolved = Resolve(selection);
    // An empty selection and one wholly outside the background both leave nothing to test, and
    // leftOut tells them apart for the message.
    if (resolved.selected == 0) {
        error = resolved.leftOut == 0
                    ? "the selection holds no element"
                    : "none of the " + WithThousands(resolved.leftOut) +
                          " selected elements lies in the background of " + background_.Describe();
        return std::nullopt;
    }
    const long distinctSelected = resolved.selected + resolved.leftOut;
    if (!resolved.TestableIn(universe_)) {
        error = "the background of " + background_.Describe() +
                " is smaller than the selection of " + WithThousands(distinctSelected) +
                " elements";
        return std::nullopt;
    }
    std::vector<long> counts(categories_.size(), 0);
    CEnrichmentResult result;
    result.universe = universe_;
    result.selected = resolved.selected;
    result.leftOut = resolved.leftOut;
    result.rows = CountOverlaps(resolved.ids, resolved.selected, counts);
    // The correction runs before the rows without overlap are added, but over the number of all
    // categories, so those still weigh in the q values.
    FillQValues(result.rows, categories_.size());
    // The categories the selection does not meet have p = q = 1.
    std::vector<bool> met(categories_.size(), false);
    for (const CEnrichmentRow& row : result.rows) {
        met[static_cast<std::size_t>(row.category)] = true;
    }
    // RowOf with overlap 0 still gives the size and the expected overlap, so the result holds one
    // row for every category.
    for (int c = 0; c < CategoryCount(); ++c) {
        if (!met[static_cast<std::size_t>(c)]) {
            result.rows.push_back(RowOf(c, 0, resolved.selected));
        }
    }
    SortBySignificance(result.rows);
    result.statement = "background: " + background_.Describe() + LeftOutClause(resolved.leftOut);
    return result;
}

// Result s belongs to selection s. Unlike Test, it reports no error and leaves out categories
// without overlap; a selection that cannot be tested keeps an empty list.
std::vector<std::vector<CEnrichmentRow>> CGeneSetEnrichment::TestEach(
    const std::vector<std::vector<std::string>>& selections, double qMax) const {
    std::vector<std::vector<CEnrichmentRow>> results(selections.size());
    // Rounds up so that a partial share is not lost: 600 selections give 855 / 256 = 3 shares, the
    // last one covering 512 to 599.
    const int shares =
        (static_cast<int>(selections.size()) + kSelectionsPerShare - 1) / kSelectionsPerShare;
    // The limit is compared as a logarithm, like logQ. A limit of zero or less has none, and minus
    // infinity then drops every row with a finite logQ.
    const double logQMax = qMax > 0.0 ? std::log(qMax) : -std::numeric_limits<double>::infinity();
    ParallelFor(0, shares, ParallelThreads(), [&](int share) {
        // Each share has its own counts, since CountOverlaps writes to them. Results need no lock
        // because each share writes only the entries of its own selections.
        std::vector<long> counts(categories_.size(), 0);
        const std::size_t end =
            std::min(selections.size(), static_cast<std::size_t>(share + 1) * kSelectionsPerShare);
        for (std::size_t s = static_cast<std::size_t>(share) * kSelectionsPerShare; s < end; ++s) {
            const CSelectionIds resolved = Resolve(selections[s]);
            if (!resolved.TestableIn(universe_)) {
                continue;
            }
            std::vector<CEnrichmentRow> rows =
                CountOverlaps(resolved.ids, resolved.selected, counts);
            FillQValues(rows, categories_.size());
            // Rows may go only after the q values are filled, because the correction has to see
            // the p values of all categories met.
            std::erase_if(rows, [logQMax](const CEnrichmentRow& row) {
                return row.overlap == 0 || row.logQ > logQMax;
            });
            SortBySignificance(rows);
            results[s] = std::move(rows);
        }
    });
    return results;
}

// Tests one category against many selections, so the correction runs over the selections tested
// and not over the categories. Entries keep the positions of the selections.
std::vector<CSelectionSignificance> CGeneSetEnrichment::CategoryAcross(
    int category, const std::vector<std::vector<std::string>>& selections) const {
    std::vector<CSelectionSignificance> significance(selections.size());
    std::vector<double> logP;
    std::vector<std::size_t> tested;
    const long size = Category(category).size;
    for (std::size_t s = 0; s < selections.size(); ++s) {
        const CSelectionIds resolved = Resolve(selections[s]);
        CSelectionSignificance& entry = significance[s];
        entry.selected = resolved.selected;
        for (const std::uint32_t id : resolved.ids) {
            const auto begin = categoriesOf_.begin() + firstCategory_[id];
            const auto end = categoriesOf_.begin() + firstCategory_[id + 1];
            entry.overlap +=
                std::binary_search(begin, end, static_cast<std::uint32_t>(category)) ? 1 : 0;
        }
        // An entry skipped here keeps its default logP and logQ but still reports selected and
        // overlap, and it does not count in the correction.
        if (!resolved.TestableIn(universe_)) {
            continue;
        }
        entry.logP =
            PairUpperTail(logFactorials_, universe_, size, resolved.selected, entry.overlap).logP;
        logP.push_back(entry.logP);
        tested.push_back(s);
    }
    const std::vector<double> logQ = BenjaminiHochbergLog(logP);
    // logQ is as short as tested, which leads each value back to its selection: if only selections
    // 0 and 2 were tested, logQ[1] goes to entry 2.
    for (std::size_t t = 0; t < tested.size(); ++t) {
        significance[tested[t]].logQ = logQ[t];
    }
    return significance;
}

std::vector<int> SignificanceOrder(const std::vector<CSelectionSignificance>& significance) {
    std::vector<int> order(significance.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal p values keep their original order: logP of -1, -5, -1 gives the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&significance](int a, int b) {
        return significance[static_cast<std::size_t>(a)].logP <
               significance[static_cast<std::size_t>(b)].logP;
    });
    return order;
}

// Prints the probability directly while a double can hold it, and otherwise builds mantissa and
// exponent from the logarithm.
std::string ScientificFromLog(double logP) {
    if (ProbabilityFromLog(logP) > 0.0) {
        return FormatScientific(std::exp(logP), 6);
    }
    // A true zero has to leave here, since minus infinity has no floor that fits the integer
    // exponent below.
    if (logP == -std::numeric_limits<double>::infinity()) {
        return FormatScientific(0.0, 6);
    }
    // For logP = -1000 this is about -434.2945. The floor gives the exponent -435, the remainder
    // 0.7055 gives the mantissa 5.075959, and the text is 5.075959e-435.
    const long double log10P = static_cast<long double>(logP) / std::log(10.0L);
    auto exponent = static_cast<long>(std::floor(log10P));
    long double mantissa = std::pow(10.0L, log10P - static_cast<long double>(exponent));
    // Rounding to six decimals can carry the mantissa up to 10.
    if (mantissa >= 9.9999995L) {
        // A mantissa of 9.9999996 at exponent -400 would print as 10.000000; it becomes 1.000000
        // at exponent -399.
        mantissa /= 10;
        ++exponent;
    }
    // The sign is written separately below, so the digits come from the absolute value, padded to
    // the two places usual in scientific notation.
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2) {
        digits.insert(0, 1, '0');
    }
    return FormatFixed(static_cast<double>(mantissa), 6) + (exponent < 0 ? "e-" : "e+") + digits;
}
