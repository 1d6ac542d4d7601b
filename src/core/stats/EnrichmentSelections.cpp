/*
 * Turns what the user points at, a matrix column or a diagram region, into the element names an
 * enrichment tests, and carries a chosen category back to the views. Names are the common
 * currency: matrix columns and set elements are looked up to names, and CCategoryChoice answers by
 * name. ColumnSignificance and MarkedCountsPerRegion both yield neutral values while no category
 * is chosen.
 */
#include "core/stats/EnrichmentSelections.h"

#include "core/diagrams/DiagramModel.h"
#include "core/matrix/PermMatrix.h"
#include "core/model/SetCollection.h"
#include "core/stats/CategoryChoice.h"

std::vector<std::string> ColumnElementNames(const CPermMatrix& matrix, int column) {
    const auto c = static_cast<std::size_t>(column);
    std::vector<std::string> names{matrix.Elements()[c]};
    const CColumnGroup& group = matrix.ColumnGroups()[c];
    // The merged elements are a run in GroupMembers, whose entries are indices into UniverseNames.
    // With firstMember 5 and extra 2, entries 5 and 6 are read and the column yields three names;
    // with extra 0 it yields only its first element.
    for (int m = group.firstMember; m < group.firstMember + group.extra; ++m) {
        names.push_back(matrix.UniverseNames()[static_cast<std::size_t>(
            matrix.GroupMembers()[static_cast<std::size_t>(m)])]);
    }
    return names;
}

std::vector<int> ShownColumns(const CPermMatrix& matrix) {
    std::vector<int> shown;
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        if (matrix.IsColumnShown(c)) {
            shown.push_back(c);
        }
    }
    return shown;
}

std::optional<std::vector<std::string>> RegionElementNames(const CSetCollection& collection,
                                                           const std::vector<int>& sets,
                                                           const std::string& letters) {
    if (letters.empty() || letters.size() > sets.size()) {
        return std::nullopt;
    }
    // The region as the diagram's sets an element must be in; the others it must not be in.
    std::vector<bool> inside(sets.size(), false);
    // Zero lies below every valid letter, so the first one passes. Asking for strictly rising
    // letters refuses both "aa" and "ba", which leaves one spelling for each region.
    char previous = 0;
    for (const char letter : letters) {
        const int slot = letter - 'a';
        if (slot < 0 || slot >= static_cast<int>(sets.size()) || letter <= previous) {
            return std::nullopt;
        }
        inside[static_cast<std::size_t>(slot)] = true;
        previous = letter;
    }
    // Every element of the region is in the set of the first letter, so scanning that set alone
    // finds them all. The checks above ensure that there is a first letter and that it names a
    // set.
    const CSet& first = *collection.GetSet(sets[static_cast<std::size_t>(letters[0] - 'a')]);
    std::vector<std::string> names;
    for (std::size_t j = 0; j < first.elements.size(); ++j) {
        bool inRegion = true;
        // Membership must agree with inside for each set of the diagram. For "ab" among three
        // sets, inside is true, true, false, so an element also held by the third set drops out.
        // Sets outside the diagram play no part.
        for (std::size_t s = 0; s < sets.size() && inRegion; ++s) {
            inRegion = first.membership[j].Test(static_cast<std::size_t>(sets[s])) == inside[s];
        }
        if (inRegion) {
            names.push_back(first.elements[j]);
        }
    }
    return names;
}

std::vector<CSelectionSignificance> ColumnSignificance(const CCategoryChoice& choice,
                                                       const CPermMatrix& matrix,
                                                       const MembershipBits& visibleSets) {
    // One entry per column, shown or not, so that the result can be indexed by column. A column
    // without a visible set stays an empty selection here.
    std::vector<std::vector<std::string>> columns(
        static_cast<std::size_t>(matrix.GetColumnCount()));
    if (!choice.Chosen()) {
        return std::vector<CSelectionSignificance>(columns.size());
    }
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        if (!(matrix.Membership()[static_cast<std::size_t>(c)] & visibleSets).None()) {
            columns[static_cast<std::size_t>(c)] = ColumnElementNames(matrix, c);
        }
    }
    return choice.enrichment->CategoryAcross(choice.category, columns);
}

// Members are initialised in the order of their declaration, so elements is filled before marked_
// copies from it. marked_ must read elements and not overlap, which has been moved from by then.
CCategoryChoice::CCategoryChoice(std::shared_ptr<const CGeneSetEnrichment> chosenIn, int chosen,
                                 std::vector<std::string> overlap)
    : enrichment(std::move(chosenIn)),
      category(chosen),
      elements(std::move(overlap)),
      marked_(elements.begin(), elements.end()) {}

std::array<int, 8> MarkedCountsPerRegion(const CSetCollection& collection,
                                         const CDiagramModel& model,
                                         const CCategoryChoice& choice) {
    std::array<int, 8> counts{};
    if (!model.HasSets() || !choice.Chosen()) {
        return counts;
    }
    // region indexes the counts directly, so it has to stay within 0 to 7.
    ForEachDiagramElement(collection, model, [&](int region, const std::string& name) {
        counts[static_cast<std::size_t>(region)] += choice.Marks(name) ? 1 : 0;
    });
    return counts;
}
