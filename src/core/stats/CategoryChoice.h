#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/model/Color.h"
#include "core/model/MembershipBits.h"
#include "core/stats/GeneSetEnrichment.h"

class CPermMatrix;
class CSetCollection;
struct CDiagramModel;

// The category the user chose among the rows of an enrichment result. The views follow it:
// its overlapping elements are marked in every view, the matrix marks the columns whose own
// elements are enriched for it, and the ordering by a category reads it.
struct CCategoryChoice {
    static constexpr COLORREF kMarkColour = Rgb(0, 160, 70);
    static constexpr double kMarkedQ = 0.05;

    // Null while no category is chosen.
    std::shared_ptr<const CGeneSetEnrichment> enrichment;
    int category = -1;
    // The elements to mark: the category's overlap with the selection tested.
    std::vector<std::string> elements;

    CCategoryChoice() = default;
    CCategoryChoice(std::shared_ptr<const CGeneSetEnrichment> chosenIn, int chosen,
                    std::vector<std::string> overlap);

    bool Chosen() const { return enrichment != nullptr && category >= 0; }
    const std::string& Name() const { return enrichment->Category(category).name; }
    // Whether the views mark the element of that name.
    bool Marks(const std::string& name) const { return Chosen() && marked_.contains(name); }

private:
    std::unordered_set<std::string> marked_;
};

// Per region of the diagram (indexed by DiagramRegion), how many of its elements (those held
// by exactly the region's sets among the diagram's) the choice marks.
std::array<int, 8> MarkedCountsPerRegion(const CSetCollection& collection,
                                         const CDiagramModel& model, const CCategoryChoice& choice);

// The chosen category against the elements of every matrix column (its index among all
// columns): p and q, q over the columns that hold a visible set and an element of the
// background. A column of hidden sets only keeps p = q = 1 and takes no part.
std::vector<CSelectionSignificance> ColumnSignificance(const CCategoryChoice& choice,
                                                       const CPermMatrix& matrix,
                                                       const MembershipBits& visibleSets);
