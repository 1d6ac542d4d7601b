/*
 * Pairs element names with the rows of a key list and counts what did not pair up. MatchKeys first
 * indexes the keys, then looks up each element, and last classes the rows by how they were used;
 * FoldedCase gives the form in which names are compared when case is ignored.
 */
#include "core/attributes/KeyMatching.h"

#include <cctype>
#include <unordered_map>

std::string FoldedCase(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        // The cast to unsigned char is needed, as tolower is undefined for negative values other
        // than EOF. Folding goes byte by byte, so a multi-byte UTF-8 letter is not folded as one
        // letter.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

CKeyMatch MatchKeys(const std::vector<std::string_view>& keys,
                    const std::vector<std::string>& elementNames, bool ignoreCase) {
    CKeyMatch match;
    match.rowOfElement.assign(elementNames.size(), -1);
    // The first row of each key; later rows of the same key are duplicates.
    std::unordered_map<std::string_view, int> rowOfKey;
    std::unordered_map<std::string, int> rowOfFoldedKey;
    std::vector<bool> firstOfKey(keys.size(), false);
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (keys[row].empty()) {
            // firstOfKey stays false here, so the last loop does not count the row again.
            ++match.unmatchedRows;
            continue;
        }
        if (rowOfKey.try_emplace(keys[row], static_cast<int>(row)).second) {
            firstOfKey[row] = true;
            if (ignoreCase) {
                rowOfFoldedKey.try_emplace(FoldedCase(keys[row]), static_cast<int>(row));
            }
        } else {
            ++match.duplicateKeys;
        }
    }
    // Per row: the elements it went to exactly and by case.
    std::vector<int> exactUses(keys.size(), 0);
    std::vector<int> caseUses(keys.size(), 0);
    for (std::size_t e = 0; e < elementNames.size(); ++e) {
        int row = -1;
        // Exact spelling wins: with rows tp53 and TP53, element TP53 takes the second, though the
        // folded key leads to the first. If nothing else takes that first row, it counts as a
        // duplicate below, not as unmatched.
        if (const auto found = rowOfKey.find(elementNames[e]); found != rowOfKey.end()) {
            row = found->second;
            ++exactUses[static_cast<std::size_t>(row)];
        } else if (ignoreCase) {
            const std::string folded = FoldedCase(elementNames[e]);
            if (const auto byCase = rowOfFoldedKey.find(folded); byCase != rowOfFoldedKey.end()) {
                row = byCase->second;
                ++caseUses[static_cast<std::size_t>(row)];
            }
        }
        match.rowOfElement[e] = row;
        match.matchedElements += row >= 0 ? 1 : 0;
    }
    // Ignoring case, a first row that no element took, while an element took another row of
    // the same folded key, is a duplicate of that row.
    std::unordered_map<std::string, bool> foldedKeyUsed;
    if (ignoreCase) {
        for (std::size_t row = 0; row < keys.size(); ++row) {
            if (firstOfKey[row] && exactUses[row] + caseUses[row] > 0) {
                foldedKeyUsed[FoldedCase(keys[row])] = true;
            }
        }
    }
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (!firstOfKey[row]) {
            continue;
        }
        if (exactUses[row] + caseUses[row] == 0) {
            const bool passedOver = ignoreCase && foldedKeyUsed.contains(FoldedCase(keys[row]));
            ++(passedOver ? match.duplicateKeys : match.unmatchedRows);
        }
        // Row abc taken by elements ABC and Abc counts once here; exact uses alone do not count.
        if (caseUses[row] > 0 && caseUses[row] + exactUses[row] > 1) {
            ++match.rowsToSeveralElements;
        }
    }
    return match;
}
