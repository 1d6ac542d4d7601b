/*
 * Composes one-line captions from computed figures. The diagram caption works out its own
 * statistics: it counts the shared elements, then derives the tail probability and the expected
 * overlap from the set sizes and the background. The strip caption computes none and words what
 * its caller passes in.
 */
#include "core/ranking/FigureCaptions.h"

#include "core/import/CLocaleNumbers.h"
#include "core/ranking/OverlapStatistics.h"
#include "core/ranking/Ranking.h"

namespace {

std::string Background(long universe) {
    return "background " + WithThousands(universe) + " elements";
}

}  // namespace

std::string DiagramCaption(const CSetCollection& collection, int a, int b, int c, long universe) {
    const CSet* sets[3] = {collection.GetSet(a), collection.GetSet(b), collection.GetSet(c)};
    // The first two sets are required, and without them the caption is empty. A null third set
    // selects the pair formulas and wording from here on.
    if (sets[0] == nullptr || sets[1] == nullptr) {
        return {};
    }
    const bool triple = sets[2] != nullptr;
    const long background = universe > 0 ? universe : LoadedElementCount(collection);
    const CRanking ranking(collection);
    const auto shared =
        static_cast<long>(ranking.OverlapValue(kIntersectionSize, a, b, triple ? c : -1));
    const long sizeA = sets[0]->GetElementCount();
    const long sizeB = sets[1]->GetElementCount();
    const long sizeC = triple ? sets[2]->GetElementCount() : 0;
    CLogFactorials logFactorials;
    // Must precede the tail calls, which look factorials up to the background in the table without
    // growing it.
    logFactorials.Reserve(background);
    // The logarithm matters as well as p: a logP of -1000 leaves p at 0 and is printed as 10^-434.
    const CTailProbability tail =
        triple ? TripleUpperTail(logFactorials, background, sizeA, sizeB, sizeC, shared)
               : PairUpperTail(logFactorials, background, sizeA, sizeB, shared);
    // Sets of 200 and 300 in a background of 10,000 give 6.0 expected; a third set of 500 lowers
    // that to 0.3.
    const double expected = triple ? ExpectedTripleOverlap(background, sizeA, sizeB, sizeC)
                                   : ExpectedPairOverlap(background, sizeA, sizeB);
    const std::string names = triple
                                  ? sets[0]->name + ", " + sets[1]->name + " and " + sets[2]->name
                                  : sets[0]->name + " and " + sets[1]->name;
    // Below the range of a double p is 0; its logarithm still says how small it is.
    const std::string p =
        tail.p > 0 ? FormatGeneral(tail.p, 3) : "10^" + FormatFixed(-MinusLog10(tail.logP), 0);
    return names + " share " + WithThousands(shared) +
           (shared == 1 ? " element (" : " elements (") + FormatFixed(expected, 1) +
           " expected); one-sided hypergeometric test, p = " + p + "; " + Background(background) +
           "; no correction";
}

std::string StripCaption(bool triples, int criterion, int shown, int ranked, long universe) {
    const char* records = triples ? "triples" : "pairs";
    std::string caption = "The best " + std::to_string(shown) + " of " + WithThousands(ranked) +
                          " " + records + " by " + CriterionLabel(criterion) + "; ";
    caption += NeedsPValues(criterion) ? "one-sided hypergeometric test" : "no test";
    // The background is printed as given: 0 is not replaced by the loaded element count, as it is
    // in DiagramCaption.
    caption += "; " + Background(universe) + "; ";
    // Only the q-value criterion names a correction; ranking by p-value still reads "no
    // correction".
    caption += criterion == kQValue ? "Benjamini-Hochberg correction over the " +
                                          WithThousands(ranked) + " " + records
                                    : std::string("no correction");
    return caption;
}
