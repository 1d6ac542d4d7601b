#include "core/ranking/FigureCaptions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/import/CLocaleNumbers.h"
#include "core/model/SetCollection.h"
#include "core/ranking/Ranking.h"
#include "core/ranking/ReferenceTails.h"

namespace {

std::string ThreeDigits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

}  // namespace

// The window runs in the user's locale; its captions still write numbers with a point.
TEST(FigureCaptions, KeepAPointInAUsersLocale) {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    }
    CSetCollection sets(1);
    sets.AddSetFromList("A", {"1", "2", "3", "4", "5", "6"});
    sets.AddSetFromList("B", {"4", "5", "6", "7", "8", "9"});
    sets.AddSetFromList("C", {"5", "9", "10"});
    const std::string caption = DiagramCaption(sets, 0, 1, -1, 0);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_NE(caption.find("(3.6 expected)"), std::string::npos) << caption;
    EXPECT_NE(caption.find("p = 0.929;"), std::string::npos) << caption;
}

// A diagram's caption: the overlap, what independence expects and the one-sided p, in the
// background the user chose or of the elements loaded. The p of the pair is exact:
// Hypergeometric(10, 6, 6) has P[X <= 2] = C(6,2) C(4,4) / C(10,6) = 15 / 210.
TEST(FigureCaptions, DiagramsNameTheirTestBackgroundAndCorrection) {
    CSetCollection sets(1);
    sets.AddSetFromList("A", {"1", "2", "3", "4", "5", "6"});
    sets.AddSetFromList("B", {"4", "5", "6", "7", "8", "9"});
    sets.AddSetFromList("C", {"5", "9", "10"});
    EXPECT_EQ(DiagramCaption(sets, 0, 1, -1, 0),
              "A and B share 3 elements (3.6 expected); one-sided hypergeometric test, p = " +
                  ThreeDigits(195.0 / 210.0) + "; background 10 elements; no correction");
    // In a background of 1,000 the same overlap is far from chance.
    CLogFactorials logFactorials;
    logFactorials.Reserve(1000);
    const double p =
        std::exp(static_cast<double>(ReferencePairLogTail(logFactorials, 1000, 6, 6, 3)));
    EXPECT_EQ(DiagramCaption(sets, 0, 1, -1, 1000),
              "A and B share 3 elements (0.0 expected); one-sided hypergeometric test, p = " +
                  ThreeDigits(p) + "; background 1,000 elements; no correction");
    const double triple =
        std::exp(static_cast<double>(ReferenceTripleLogTail(logFactorials, 10, 6, 6, 3, 1)));
    EXPECT_EQ(DiagramCaption(sets, 0, 1, 2, 0),
              "A, B and C share 1 element (1.1 expected); one-sided hypergeometric test, p = " +
                  ThreeDigits(triple) + "; background 10 elements; no correction");
    EXPECT_EQ(DiagramCaption(sets, 0, 7, -1, 0), "");
}

// A strip's caption: the test only where the criterion rests on one, the correction only
// for the q-value, over every ranked record.
TEST(FigureCaptions, StripsNameTheirCriterionTestAndCorrection) {
    struct Case {
        bool triples;
        int criterion;
        const char* caption;
    };
    const Case cases[] = {
        {true, kQValue,
         "The best 10 of 1,140 triples by significance after BH (-log10 q); one-sided "
         "hypergeometric test; background 3,881 elements; Benjamini-Hochberg correction over "
         "the 1,140 triples"},
        {false, kPValue,
         "The best 10 of 1,140 pairs by significance (-log10 p); one-sided hypergeometric "
         "test; background 3,881 elements; no correction"},
        {true, kIntersectionSize,
         "The best 10 of 1,140 triples by intersection size; no test; background 3,881 "
         "elements; no correction"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripCaption(c.triples, c.criterion, 10, 1140, 3881), c.caption);
    }
    EXPECT_EQ(WithThousands(1234567), "1,234,567");
    EXPECT_EQ(WithThousands(999), "999");
}
