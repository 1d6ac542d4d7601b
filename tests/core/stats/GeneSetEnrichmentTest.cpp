/*
 * Checks the enrichment of selections of elements in categories of genes, mainly by comparing it
 * with a slow reference built from plain sets and full tail sums. A test first prepares an
 * enrichment from a collection, a background and size bounds, which may be refused with a message,
 * and then passes selections to the prepared object. Probabilities are compared as natural
 * logarithms, so results too small for a double still count. Other tests pin the wording of
 * statements and refusals, the reading of a background file, the printing of tiny probabilities
 * and the order by significance.
 */
#include "core/import/CLocaleNumbers.h"
#include "core/stats/GeneSetEnrichment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "core/ranking/ReferenceTails.h"
#include "support/TempDir.h"

namespace {

// Used as an absolute error in ln p, which is about the same relative error in p; the random
// comparison widens it as ln p grows more negative.
constexpr double kTolerance = 1e-9;

std::string Gene(int g) {
    return "G" + std::to_string(g);
}

// The range is half open: Genes(90, 102) gives the 12 names G90 to G101, and the sizes and
// overlaps worked out in the tests rely on that.
std::vector<std::string> Genes(int from, int to) {
    std::vector<std::string> genes;
    for (int g = from; g < to; ++g) {
        genes.push_back(Gene(g));
    }
    return genes;
}

// Names follow position, so the category at index 1 is "C1". Categories with identical genes still
// get different names, which the reference needs because it keys its rows by name.
CGeneSetCollection CollectionOf(const std::vector<std::vector<std::string>>& categories) {
    CGeneSetCollection collection;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        collection.sets.push_back(
            {"C" + std::to_string(c), "about C" + std::to_string(c), categories[c]});
    }
    return collection;
}

// No file is read here. The file name is only a label, and it returns in the expected statements
// and refusals as "of universe.txt".
CEnrichmentBackground ListBackground(std::vector<std::string> elements) {
    CEnrichmentBackground background;
    background.kind = CEnrichmentBackground::Kind::kList;
    background.elements = std::move(elements);
    background.fileName = "universe.txt";
    return background;
}

// The textbook test, kept apart from the indexed one: every category cut to the background
// by set operations, every tail summed term by term, and BH q by its definition,
// q(i) = min over p(j) >= p(i) of p(j) m / rank(j), rank(j) the number of p <= p(j).
struct CReferenceRow {
    // The size is counted after the cut to the background, not as the category was given. Both
    // logarithms are natural, and 0 stands for a probability of 1.
    long size = 0;
    long overlap = 0;
    long double logP = 0;
    long double logQ = 0;
};

// Returns a row for each category whose cut size lies within the bounds, keyed by name. It never
// refuses a selection: one wholly outside the background gives rows with overlap 0, so the caller
// must check refusals itself.
std::map<std::string, CReferenceRow> ReferenceEnrichment(const CGeneSetCollection& collection,
                                                         const std::set<std::string>& background,
                                                         std::vector<std::string> selection,
                                                         CCategoryBounds bounds) {
    // The set counts a repeated name once, and names outside the background are dropped. What
    // remains is the number of draws in the hypergeometric law, so a duplicate kept here would
    // change every tail with an overlap.
    std::set<std::string> selected;
    for (const std::string& name : selection) {
        if (background.contains(name)) {
            selected.insert(name);
        }
    }
    const long universe = static_cast<long>(background.size());
    CLogFactorials logFactorials;
    logFactorials.Reserve(universe);
    std::map<std::string, CReferenceRow> rows;
    for (const CGeneSet& set : collection.sets) {
        std::set<std::string> members;
        for (const std::string& gene : set.genes) {
            if (background.contains(gene)) {
                members.insert(gene);
            }
        }
        CReferenceRow row;
        row.size = static_cast<long>(members.size());
        // The bounds are inclusive and apply to the size after the cut. A category skipped here
        // also stays out of m below, so it does not weigh on the q of the others.
        if (row.size < bounds.minSize || row.size > bounds.maxSize) {
            continue;
        }
        row.overlap = static_cast<long>(
            std::count_if(selected.begin(), selected.end(),
                          [&](const std::string& e) { return members.contains(e); }));
        // P[X >= 0] is exactly 1, so its logarithm is set to 0 rather than summed. Rounding in a
        // sum could split categories that must tie at p = 1 and so change their ranks.
        row.logP = row.overlap == 0
                       ? 0.0L
                       : ReferencePairLogTail(logFactorials, universe, row.size,
                                              static_cast<long>(selected.size()), row.overlap);
        rows[set.name] = row;
    }
    const auto m = static_cast<long double>(rows.size());
    for (auto& [name, row] : rows) {
        // Starting at 0, the logarithm of 1, caps q at 1.
        long double smallest = 0;
        for (const auto& [otherName, other] : rows) {
            if (other.logP < row.logP) {
                continue;
            }
            // Tied p share the highest rank among them. With p of 0.01, 0.02, 0.02 and 0.5, m is 4
            // and the ranks are 1, 3, 3 and 4. The first q is then the least of 0.04, 0.0267 and
            // 0.5, so 0.0267, the same as for the tied pair.
            const auto rank = std::count_if(rows.begin(), rows.end(), [&](const auto& entry) {
                return entry.second.logP <= other.logP;
            });
            smallest =
                std::min(smallest, other.logP + std::log(m / static_cast<long double>(rank)));
        }
        row.logQ = smallest;
    }
    return rows;
}

// Categories of random sizes over a background, some sharing their genes (tied p), some
// holding genes outside the background and repeats, and a selection partly outside it.
struct CRandomCase {
    CGeneSetCollection collection;
    std::vector<std::string> background;
    std::vector<std::string> selection;
};

// Each draw comes from the one generator passed in, so adding, removing or reordering a draw
// changes all later cases of a seed, including the one that a seed was chosen to reach.
CRandomCase RandomCase(std::mt19937& random) {
    CRandomCase draw;
    const int universe = std::uniform_int_distribution<int>(50, 600)(random);
    draw.background = Genes(0, universe);
    std::shuffle(draw.background.begin(), draw.background.end(), random);
    // The background ends at G(universe - 1) and the upper limit is inclusive, so 41 of the names
    // that can be drawn lie outside it.
    std::uniform_int_distribution<int> anyGene(0, universe + 40);  // some beyond it
    std::vector<std::vector<std::string>> categories;
    for (int c = std::uniform_int_distribution<int>(1, 60)(random); c > 0; --c) {
        if (!categories.empty() && random() % 5 == 0) {
            categories.push_back(categories.back());  // a tie
            continue;
        }
        std::vector<std::string> genes;
        // Zero genes is a possible draw, so empty categories occur. They pass only when the lower
        // size bound is 0.
        for (int g = std::uniform_int_distribution<int>(0, 80)(random); g > 0; --g) {
            genes.push_back(Gene(anyGene(random)));
        }
        categories.push_back(genes);
    }
    // Part of the selection follows one category, so that some p are small.
    if (!categories.empty()) {
        // The copy brings along the category's repeats and its genes outside the background, so
        // the selection tests the removal of both as well.
        draw.selection = categories.front();
    }
    for (int e = std::uniform_int_distribution<int>(1, 50)(random); e > 0; --e) {
        draw.selection.push_back(Gene(anyGene(random)));
    }
    draw.collection = CollectionOf(categories);
    return draw;
}

// Fixed seeds, so that a run is the same on every machine; 430867786 drew a selection wholly
// outside its background, which must be refused rather than tested.
TEST(GeneSetEnrichment, MatchesTheTextbookTestOnRandomCollections) {
    // Counts the rows compared, so that the test cannot pass by having every case refused.
    int compared = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 430867786u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        for (int round = 0; round < 60; ++round) {
            const CRandomCase draw = RandomCase(random);
            // Values in braces are evaluated from left to right, so the lower bound is drawn
            // before the upper one. Their ranges do not meet, which keeps the lower bound below
            // the upper.
            const CCategoryBounds bounds{std::uniform_int_distribution<int>(0, 5)(random),
                                         std::uniform_int_distribution<int>(20, 90)(random)};
            const std::set<std::string> background(draw.background.begin(), draw.background.end());
            const auto reference =
                ReferenceEnrichment(draw.collection, background, draw.selection, bounds);
            std::string error;
            const auto enrichment = CGeneSetEnrichment::Prepare(
                draw.collection, ListBackground(draw.background), {}, bounds, error);
            // The reference has no rows exactly when no category fits the bounds, and that is the
            // one reason for refusing to prepare here.
            ASSERT_EQ(enrichment.has_value(), !reference.empty()) << error;
            if (!enrichment) {
                continue;
            }
            const auto result = enrichment->Test(draw.selection, error);
            const bool anyInBackground =
                std::any_of(draw.selection.begin(), draw.selection.end(),
                            [&](const std::string& gene) { return background.contains(gene); });
            // Refused: a selection wholly outside the background, or larger than it.
            const std::set<std::string> selected(draw.selection.begin(), draw.selection.end());
            ASSERT_EQ(result.has_value(),
                      anyInBackground && selected.size() <= draw.background.size())
                << error;
            if (!result) {
                continue;
            }
            ASSERT_EQ(result->rows.size(), reference.size());
            for (std::size_t r = 0; r < result->rows.size(); ++r) {
                const CEnrichmentRow& row = result->rows[r];
                const std::string& name = enrichment->Category(row.category).name;
                // Looks up by name because the result is ordered by p and the reference by name. A
                // category the reference had excluded would make this lookup throw.
                const CReferenceRow& expected = reference.at(name);
                SCOPED_TRACE(name);
                EXPECT_EQ(row.categorySize, expected.size);
                EXPECT_EQ(row.overlap, expected.overlap);
                EXPECT_EQ(static_cast<long>(row.elements.size()), row.overlap);
                // As ln p is at most 0, the factor is at least 1. The allowance is 1e-9 near p = 1
                // and grows with the size of the logarithm: at ln p = -500 it is about 5e-7.
                EXPECT_NEAR(row.logP, expected.logP, kTolerance * (1 - expected.logP));
                EXPECT_NEAR(row.logQ, expected.logQ, kTolerance * (1 - expected.logQ));
                if (r > 0) {
                    EXPECT_LE(result->rows[r - 1].logP, row.logP);
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// A selection that is one whole category of 400 in 20,000: p = 1 / C(20000, 400), far
// below the smallest double, stays exact in log space and ranks first; its q is p times
// the number of categories.
TEST(GeneSetEnrichment, KeepsPBelowTheRangeOfADouble) {
    const std::vector<std::string> selection = Genes(0, 400);
    // C1 is the selection itself, C2 shares G200 to G399 with it, and C0 and C3 share nothing. All
    // four lie within the bounds, so m is 4.
    const CGeneSetCollection collection =
        CollectionOf({Genes(1000, 1400), selection, Genes(200, 600), Genes(5000, 5020)});
    std::string error;
    const auto enrichment = CGeneSetEnrichment::Prepare(collection, ListBackground(Genes(0, 20000)),
                                                        {}, {10, 500}, error);
    ASSERT_TRUE(enrichment) << error;
    const auto result = enrichment->Test(selection, error);
    ASSERT_TRUE(result) << error;
    CLogFactorials logFactorials;
    logFactorials.Reserve(20000);
    const double logP = -static_cast<double>(logFactorials.LogChoose(20000, 400));
    // Makes sure the case really is below the normal range of a double; with smaller sets the rest
    // of the test would prove little.
    ASSERT_LT(logP, std::log(1e-308));
    const CEnrichmentRow& best = result->rows.front();
    EXPECT_EQ(enrichment->Category(best.category).name, "C1");
    EXPECT_NEAR(best.logP, logP, 1e-9 * -logP);
    EXPECT_NEAR(best.logQ, logP + std::log(4.0), 1e-9 * -logP);
    EXPECT_NEAR(MinusLog10(best.logP), -logP / std::log(10.0), 1e-6);
    // Chance gives 400 * 400 / 20000 = 8 shared genes, so the 400 found are a fold of 50.
    EXPECT_DOUBLE_EQ(best.expected, 400.0 * 400.0 / 20000.0);
    EXPECT_DOUBLE_EQ(best.fold, 400.0 / 8.0);
    // The categories the selection misses are tested all the same, with p = q = 1, in
    // collection order.
    const CEnrichmentRow& last = result->rows.back();
    // C0 has no overlap either and ties with C3 at p = 1, so C3 comes last only because ties keep
    // collection order.
    EXPECT_EQ(enrichment->Category(last.category).name, "C3");
    EXPECT_EQ(last.overlap, 0);
    EXPECT_EQ(last.logP, 0.0);
    EXPECT_EQ(last.logQ, 0.0);
}

// The three backgrounds: what they cut, what they leave out and how the result names them.
TEST(GeneSetEnrichment, CutsCountsAndStatesEachBackground) {
    // C0 holds 12 genes, two of them outside a background of G0..G99; C1 is the selection's.
    std::vector<std::string> c0 = Genes(90, 102);
    const CGeneSetCollection collection = CollectionOf({c0, Genes(0, 10)});
    // With the three names added below, the selection has 7 distinct elements: G0 to G4, ELSEWHERE
    // and G95. It shares five genes with C1 and one with C0.
    std::vector<std::string> selection = Genes(0, 5);
    selection.push_back("ELSEWHERE");
    selection.push_back("ELSEWHERE");  // counted once
    selection.push_back("G95");
    struct Case {
        const char* name;
        CEnrichmentBackground background;
        long c0Size;
        long selected;
        const char* statement;
    };
    // Starts from the list helper and changes the kind, so a file name is still set; the expected
    // statement shows that a loaded background does not mention it. Adding ELSEWHERE makes 101
    // elements and brings that name inside.
    CEnrichmentBackground loaded = ListBackground(Genes(0, 100));
    loaded.kind = CEnrichmentBackground::Kind::kLoaded;
    loaded.elements.push_back("ELSEWHERE");
    const Case cases[] = {
        {"list", ListBackground(Genes(0, 100)), 10, 6,
         "background: 100 elements of universe.txt; 1 selected element outside it left out"},
        {"loaded", loaded, 10, 7, "background: 101 loaded elements"},
        {"count", CEnrichmentBackground::OfCount(17697), 12, 7, "background: 17,697 elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto enrichment =
            CGeneSetEnrichment::Prepare(collection, c.background, {"ELSEWHERE"}, {1, 500}, error);
        ASSERT_TRUE(enrichment) << error;
        EXPECT_EQ(enrichment->Category(0).size, c.c0Size);
        const auto result = enrichment->Test(selection, error);
        ASSERT_TRUE(result) << error;
        EXPECT_EQ(result->selected, c.selected);
        EXPECT_EQ(result->universe, c.background.Size());
        EXPECT_EQ(result->statement, c.statement);
        const CEnrichmentRow& top = result->rows.front();
        EXPECT_EQ(top.category, 1);
        EXPECT_EQ(top.overlap, 5);
        ASSERT_EQ(top.elements.size(), 5u);
        // A row holds its shared elements as indices, which the prepared enrichment turns back
        // into names.
        EXPECT_EQ(enrichment->ElementName(top.elements[0]), "G0");
    }
}

TEST(GeneSetEnrichment, RefusesWhatWouldGiveAWrongResult) {
    // C1 lies wholly inside C0, so the categories together hold 20 distinct genes, not 23.
    const CGeneSetCollection collection = CollectionOf({Genes(0, 20), Genes(0, 3)});
    std::string error;
    EXPECT_FALSE(CGeneSetEnrichment::Prepare(collection, ListBackground(Genes(0, 100)), {},
                                             {25, 500}, error));
    EXPECT_EQ(error,
              "no category of the collection has between 25 and 500 elements in the background");
    // Cut to the background, the larger category falls below the bounds too.
    EXPECT_FALSE(CGeneSetEnrichment::Prepare(collection, ListBackground(Genes(15, 100)), {},
                                             {10, 500}, error));
    // A count below the distinct elements of the data (20 + 2 others) and the categories.
    EXPECT_FALSE(CGeneSetEnrichment::Prepare(collection, CEnrichmentBackground::OfCount(21),
                                             {"X", "G1", "Y"}, {10, 500}, error));
    EXPECT_EQ(error,
              "a background of 21 elements is smaller than the 22 distinct elements of the data "
              "and the categories together");
    // G1 is already in a category, so only X and Y add to the 20 genes. A count equal to the 22
    // distinct elements is accepted.
    EXPECT_TRUE(CGeneSetEnrichment::Prepare(collection, CEnrichmentBackground::OfCount(22),
                                            {"X", "G1", "Y"}, {10, 500}, error));

    const auto enrichment = CGeneSetEnrichment::Prepare(collection, ListBackground(Genes(0, 100)),
                                                        {}, {10, 500}, error);
    ASSERT_TRUE(enrichment);
    EXPECT_FALSE(enrichment->Test({}, error));
    EXPECT_EQ(error, "the selection holds no element");
    // X is given twice but the message counts 2 elements, so duplicates are removed before the
    // refusal is worded.
    EXPECT_FALSE(enrichment->Test({"X", "Y", "X"}, error));
    EXPECT_EQ(error,
              "none of the 2 selected elements lies in the background of 100 elements of "
              "universe.txt");
    // A listed background smaller than the selection would leave most of it out unsaid.
    const auto narrow =
        CGeneSetEnrichment::Prepare(collection, ListBackground(Genes(0, 12)), {}, {10, 500}, error);
    ASSERT_TRUE(narrow);
    EXPECT_FALSE(narrow->Test(Genes(5, 20), error));
    EXPECT_EQ(error,
              "the background of 12 elements of universe.txt is smaller than the selection of "
              "15 elements");
    // A selection as large as the background is still accepted; only a larger one is refused.
    EXPECT_TRUE(narrow->Test(Genes(5, 17), error));  // 12 of them, 5 left out
}

TEST(EnrichmentBackground, ReadsAListFileAndRefusesAnEmptyOrMissingOne) {
    CTempDir folder;
    std::string error;
    // Each line carries one rule of the format: a carriage return is dropped, text after a tab is
    // ignored, a blank line is skipped, quotes are removed before the name is found to be a
    // repeat, and the last line needs no line end.
    const auto read = CEnrichmentBackground::FromFile(
        folder.Write("universe.txt", "G1\r\nG2\tanything\n\n\"G1\"\nG3"), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->elements, (std::vector<std::string>{"G1", "G2", "G3"}));
    // The description gives the file name without its folder, whereas the refusals below give the
    // whole path.
    EXPECT_EQ(read->Describe(), "3 elements of universe.txt");

    EXPECT_FALSE(CEnrichmentBackground::FromFile(folder.Write("empty.txt", "\n\n"), error));
    EXPECT_EQ(error, "the background file " + folder.PathOf("empty.txt") + " holds no element");
    EXPECT_FALSE(CEnrichmentBackground::FromFile(folder.PathOf("gone.txt"), error));
    EXPECT_EQ(error, "cannot read the background file " + folder.PathOf("gone.txt"));
    EXPECT_EQ(WithThousands(1234567), "1,234,567");
    EXPECT_EQ(WithThousands(999), "999");
}

// Testing many selections at once gives each the rows that testing it alone gives.
TEST(GeneSetEnrichment, TestsEachSelectionAsItWouldAlone) {
    std::mt19937 random(7);
    const CRandomCase draw = RandomCase(random);
    std::vector<std::vector<std::string>> selections;
    for (int s = 0; s < 700; ++s) {  // more than one thread's share
        std::vector<std::string> selection;
        // Zero elements is a possible draw, so some selections are empty. Tested alone they are
        // refused, and in the batch they must give no rows.
        for (int e = std::uniform_int_distribution<int>(0, 30)(random); e > 0; --e) {
            selection.push_back(draw.background[random() % draw.background.size()]);
        }
        selections.push_back(selection);
    }
    std::vector<std::string> partly(draw.background.begin(), draw.background.begin() + 20);
    partly.push_back("OUTSIDE");
    selections.push_back(partly);
    std::string error;
    const auto enrichment = CGeneSetEnrichment::Prepare(
        draw.collection, ListBackground(draw.background), {}, {1, 500}, error);
    ASSERT_TRUE(enrichment) << error;
    const double qMax = 0.25;
    const auto each = enrichment->TestEach(selections, qMax);
    ASSERT_EQ(each.size(), selections.size());
    for (std::size_t s = 0; s < selections.size(); ++s) {
        std::vector<CEnrichmentRow> alone;
        // Testing many keeps only rows with an overlap and a q of at most the limit, so the same
        // filter is applied to the single result. A refused selection leaves the list empty.
        if (const auto result = enrichment->Test(selections[s], error)) {
            std::copy_if(result->rows.begin(), result->rows.end(), std::back_inserter(alone),
                         [&](const CEnrichmentRow& row) {
                             return row.overlap > 0 && row.logQ <= std::log(qMax);
                         });
        }
        ASSERT_EQ(each[s].size(), alone.size()) << "selection " << s;
        for (std::size_t r = 0; r < alone.size(); ++r) {
            EXPECT_EQ(each[s][r].category, alone[r].category);
            EXPECT_EQ(each[s][r].elements, alone[r].elements);
            // Compared for equality, not nearness: both ways must reach the same double, so a
            // change in the order of arithmetic in just one of them can fail here.
            EXPECT_EQ(each[s][r].logQ, alone[r].logQ);
        }
    }
    // A selection larger than its listed background is refused alone, so not tested here.
    std::vector<std::string> larger = draw.background;
    larger.push_back("OUTSIDE");
    EXPECT_FALSE(enrichment->Test(larger, error));
    // With a limit of 1 no row is lost for its q, and the whole background overlaps every category
    // that has members there. An empty answer can therefore only mean that the selection was
    // refused.
    EXPECT_TRUE(enrichment->TestEach({larger}, 1.0).front().empty());
}

// One category across selections: the p of each, and q over those selections only.
TEST(GeneSetEnrichment, RanksSelectionsForOneCategory) {
    const CGeneSetCollection collection = CollectionOf({Genes(0, 10), Genes(50, 70)});
    std::string error;
    const auto enrichment = CGeneSetEnrichment::Prepare(collection, ListBackground(Genes(0, 200)),
                                                        {}, {10, 500}, error);
    ASSERT_TRUE(enrichment);
    // Against C0, which is G0 to G9, the first two selections overlap in five genes each, but with
    // 5 and 35 elements, so their p differ. The third overlaps in none and the fourth has nothing
    // in the background.
    const std::vector<std::vector<std::string>> selections = {
        Genes(0, 5), Genes(5, 40), Genes(100, 120), {"OUTSIDE"}};
    const auto across = enrichment->CategoryAcross(0, selections);
    ASSERT_EQ(across.size(), 4u);
    CLogFactorials logFactorials;
    logFactorials.Reserve(200);
    const long double p0 = ReferencePairLogTail(logFactorials, 200, 10, 5, 5);
    const long double p1 = ReferencePairLogTail(logFactorials, 200, 10, 35, 5);
    EXPECT_EQ(across[0].overlap, 5);
    EXPECT_EQ(across[1].overlap, 5);
    EXPECT_EQ(across[2].overlap, 0);
    EXPECT_NEAR(across[0].logP, p0, kTolerance);
    EXPECT_NEAR(across[1].logP, p1, kTolerance);
    EXPECT_EQ(across[2].logP, 0.0);
    // Three selections tested; the one outside the background takes no part.
    EXPECT_NEAR(across[0].logQ, p0 + std::log(3.0), kTolerance);
    // This p ranks second of three, so its factor is 3 / 2, and the minimum with 0 caps q at 1.
    // The first ranks first and is multiplied by 3.
    EXPECT_NEAR(across[1].logQ, std::min(0.0L, p1 + std::log(1.5L)), kTolerance);
    // A selection with nothing in the background keeps its place in the answer, so positions still
    // match the input, and its q is 1.
    EXPECT_EQ(across[3].selected, 0);
    EXPECT_EQ(across[3].logQ, 0.0);
    EXPECT_EQ(enrichment->FindCategory("C1"), 1);
    EXPECT_EQ(enrichment->FindCategory("nothing"), -1);
}

}  // namespace

namespace {

TEST(ScientificFromLog, WritesProbabilitiesBelowTheRangeOfADouble) {
    // The text must be built from the logarithm, since 3.5e-400 would be 0 as a double. A mantissa
    // that rounds up to 10 has to carry into the exponent, and minus infinity prints as zero.
    const struct {
        double logP;
        const char* text;
    } cases[] = {
        {0.0, "1.000000e+00"},
        {std::log(0.2222222222), "2.222222e-01"},
        {std::log(1e-300), "1.000000e-300"},
        {-400 * std::log(10.0) + std::log(3.5), "3.500000e-400"},
        {-5000 * std::log(10.0) - 1e-12, "1.000000e-5000"},  // rounds up to the next power
        {-std::numeric_limits<double>::infinity(), "0.000000e+00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScientificFromLog(c.logP), c.text) << c.logP;
    }
}

}  // namespace

namespace {

TEST(SignificanceOrder, PutsTheSmallestPFirstAndKeepsTies) {
    std::vector<CSelectionSignificance> significance(5);
    // Positions 1 and 3 tie at -3 and must keep that order. The p at position 4 would be 0 as a
    // double, but its logarithm still ranks it first.
    const double logP[] = {0.0, -3.0, -1.0, -3.0, -800.0};
    for (std::size_t s = 0; s < 5; ++s)
        significance[s].logP = logP[s];
    EXPECT_EQ(SignificanceOrder(significance), (std::vector<int>{4, 1, 3, 2, 0}));
}

}  // namespace
