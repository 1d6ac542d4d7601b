#pragma once

#include <optional>
#include <string>
#include <vector>

class CPermMatrix;
class CSetCollection;

// The element names that an enrichment tests: those of a matrix column, of a set, or of a
// diagram region.

// The elements of column (an index among all columns) of the matrix: its first element and
// those merged into it.
std::vector<std::string> ColumnElementNames(const CPermMatrix& matrix, int column);

// The shown columns in screen order, as positions among all columns: entry p is the column
// shown at screen position p.
std::vector<int> ShownColumns(const CPermMatrix& matrix);

// The elements of the region of a diagram of two or three sets (collection indices) that
// letters name: "a", "b", "ab", ... with a, b, c the sets in the order given; the elements
// held by exactly those of the diagram's sets. Nothing when letters do not name a region of
// that diagram (letters outside it, repeated or out of order, or none).
std::optional<std::vector<std::string>> RegionElementNames(const CSetCollection& collection,
                                                           const std::vector<int>& sets,
                                                           const std::string& letters);
