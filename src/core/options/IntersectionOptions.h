#pragma once

#include <string>
#include <vector>

#include "core/matrix/ColumnNarrowing.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/options/OptionParser.h"

class CPermMatrix;

// The matrix options both programs take: which intersections are shown and what their
// counts count.
//   --top-columns N  --min-count K  --degree A-B  --count exclusive|inclusive  --universe N
struct CIntersectionOptions {
    CColumnNarrowing narrowing;
    CountMode countMode = CountMode::Exclusive;
    // N of the expected counts; 0 for the distinct elements of the visible sets.
    long long background = 0;
};

// One of those options: reads its value into the options, returning an error message or
// an empty string.
struct CIntersectionOption {
    const char* name;
    const char* usage;  // lines for a usage text, each ending in "\n"
    std::string (*read)(const std::string& value, CIntersectionOptions& options);
};

const std::vector<CIntersectionOption>& IntersectionOptionTable();

// Adds every option of the table to parser, storing into options (which must outlive the
// parse).
void AddIntersectionOptions(COptionParser& parser, CIntersectionOptions& options);

// The usage lines of the options, each ending in "\n".
std::string IntersectionOptionsUsage();

// The matrix's current settings, and the settings put into the matrix.
CIntersectionOptions IntersectionOptionsOf(const CPermMatrix& matrix);
void ApplyIntersectionOptions(CPermMatrix& matrix, const CIntersectionOptions& options);

// The word --count takes for a mode, and what `columns` prints.
const char* CountModeName(CountMode mode);
