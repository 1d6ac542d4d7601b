#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which table row gives each element its values. A row's key names an element exactly;
// with ignoreCase it may also name elements that differ only in the case of ASCII letters:
// an element named exactly by a key takes that row, one named only by case takes the first
// such row, and a row that several elements match by case goes to each of them.
struct CKeyMatch {
    std::vector<int> rowOfElement;  // -1: no row
    int matchedElements = 0;
    // Rows whose key names no element.
    int unmatchedRows = 0;
    // Rows left out for an earlier row of the same key (or, ignoring case, of a key that the
    // same elements match).
    int duplicateKeys = 0;
    // Rows that went to more than one element by case.
    int rowsToSeveralElements = 0;
};

CKeyMatch MatchKeys(const std::vector<std::string_view>& keys,
                    const std::vector<std::string>& elementNames, bool ignoreCase);

// The name with ASCII letters made lower case.
std::string FoldedCase(std::string_view name);
