// Joining table rows to elements by key, against a straightforward reference on random
// names that collide exactly and by case.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/attributes/KeyMatching.h"

namespace {

// Row by row and element by element, as the rules read.
CKeyMatch ReferenceMatch(const std::vector<std::string>& keys,
                         const std::vector<std::string>& elements, bool ignoreCase) {
    // Compares keys exactly even when case is ignored, so TP53 and tp53 are each the first of
    // their own key. An empty key is never a first.
    auto isFirstOfKey = [&](std::size_t row) {
        for (std::size_t r = 0; r < row; ++r) {
            if (keys[r] == keys[row]) {
                return false;
            }
        }
        return !keys[row].empty();
    };
    CKeyMatch match;
    // For each row, the number of elements it serves by an exact match and by case alone; the row
    // counts below are derived from these two.
    std::vector<int> exact(keys.size()), byCase(keys.size());
    for (const std::string& element : elements) {
        int row = -1;
        // The lowest row with the exact key wins, and later rows with the same key are never
        // reached.
        for (std::size_t r = 0; r < keys.size() && row < 0; ++r) {
            if (keys[r] == element) {
                row = static_cast<int>(r);
                ++exact[r];
            }
        }
        // Runs only for an element without an exact row, so a case-only match cannot displace an
        // exact one, wherever the two rows stand. Again the lowest row wins.
        for (std::size_t r = 0; ignoreCase && r < keys.size() && row < 0; ++r) {
            if (!keys[r].empty() && FoldedCase(keys[r]) == FoldedCase(element)) {
                row = static_cast<int>(r);
                ++byCase[r];
            }
        }
        match.rowOfElement.push_back(row);
        match.matchedElements += row >= 0;
    }
    for (std::size_t r = 0; r < keys.size(); ++r) {
        if (!isFirstOfKey(r)) {
            // Rows that are not the first of their key serve no element: empty keys count as
            // unmatched, repeated ones as duplicates.
            ++(keys[r].empty() ? match.unmatchedRows : match.duplicateKeys);
            continue;
        }
        // A first row that serves no element is a duplicate if an element differs from it only by
        // case, as another row has then taken that element. Otherwise it is unmatched.
        if (exact[r] + byCase[r] == 0) {
            bool caseTwin = false;
            for (const std::string& element : elements) {
                caseTwin = caseTwin || (ignoreCase && FoldedCase(element) == FoldedCase(keys[r]));
            }
            ++(caseTwin ? match.duplicateKeys : match.unmatchedRows);
        }
        // Adds at most one per row, however many elements it serves. At least one of them must
        // have been matched by case alone.
        match.rowsToSeveralElements += byCase[r] > 0 && exact[r] + byCase[r] > 1;
    }
    return match;
}

// Names have one to three letters, which allows only 4 + 16 + 64 = 84 of them. About one in twenty
// comes out empty, to exercise rows without a key.
std::string RandomName(std::mt19937& random) {
    // Few letters in two cases, so that exact and case-only collisions are common.
    static const std::string kLetters = "abAB";
    std::string name;
    const int length = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < length; ++i) {
        name += kLetters[random() % kLetters.size()];
    }
    return random() % 20 == 0 ? std::string() : name;
}

TEST(KeyMatching, AgreesWithTheReferenceOnRandomNames) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        std::vector<std::string> keys(random() % 25), elements;
        for (std::string& key : keys) {
            key = RandomName(random);
        }
        // Elements must be distinct and not empty, so unsuitable names are drawn again. The loop
        // ends because at most 24 of the 84 possible names are needed.
        for (std::size_t n = random() % 25; elements.size() < n;) {
            if (std::string name = RandomName(random);
                !name.empty() &&
                std::find(elements.begin(), elements.end(), name) == elements.end()) {
                elements.push_back(name);
            }
        }
        // The views point into keys, which must stay unchanged while they are in use.
        const std::vector<std::string_view> views(keys.begin(), keys.end());
        for (const bool ignoreCase : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (ignoreCase ? " ignoring case" : ""));
            const CKeyMatch expected = ReferenceMatch(keys, elements, ignoreCase);
            const CKeyMatch got = MatchKeys(views, elements, ignoreCase);
            EXPECT_EQ(got.rowOfElement, expected.rowOfElement);
            EXPECT_EQ(got.matchedElements, expected.matchedElements);
            EXPECT_EQ(got.unmatchedRows, expected.unmatchedRows);
            EXPECT_EQ(got.duplicateKeys, expected.duplicateKeys);
            EXPECT_EQ(got.rowsToSeveralElements, expected.rowsToSeveralElements);
        }
    }
}

// Row 1 goes to tp53 and row 0 to TP53 by exact match, although each would also fit the other by
// case. Row 2 serves both MDM2 and mdm2, row 3 repeats its key and X matches nothing.
TEST(KeyMatching, ExactMatchWinsAndCaseOnlyRowsGoToEveryElement) {
    const std::vector<std::string_view> keys = {"TP53", "tp53", "Mdm2", "Mdm2", "X"};
    const std::vector<std::string> elements = {"tp53", "TP53", "MDM2", "mdm2"};
    const CKeyMatch match = MatchKeys(keys, elements, true);
    EXPECT_EQ(match.rowOfElement, (std::vector<int>{1, 0, 2, 2}));
    EXPECT_EQ(match.rowsToSeveralElements, 1);  // Mdm2 to MDM2 and mdm2
    EXPECT_EQ(match.duplicateKeys, 1);
    EXPECT_EQ(match.unmatchedRows, 1);
    // Respecting case, Mdm2 equals neither MDM2 nor mdm2, so both get -1.
    EXPECT_EQ(MatchKeys(keys, elements, false).rowOfElement, (std::vector<int>{1, 0, -1, -1}));
}

}  // namespace
