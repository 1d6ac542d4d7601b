/*
 * Turns option text into CIntersectionOptions and moves those settings into and out of a
 * CPermMatrix. One table joins each option's name, usage text and reader; registration and the
 * usage text both walk it, so an entry added there reaches both. A reader stores its value only
 * once it has passed the check, and otherwise returns a message and leaves the options as they
 * were.
 */
#include "core/options/IntersectionOptions.h"

#include <limits>

#include "core/import/CLocaleNumbers.h"
#include "core/matrix/PermMatrix.h"

namespace {

std::string ReadTopColumns(const std::string& value, CIntersectionOptions& options) {
    const auto n = ParseWholeNumber<int>(value, 1, std::numeric_limits<int>::max());
    if (!n) {
        return "--top-columns takes a whole number of at least 1, not '" + value + "'";
    }
    options.narrowing.largest = *n;
    return {};
}

std::string ReadMinCount(const std::string& value, CIntersectionOptions& options) {
    // Zero is accepted here, unlike for --top-columns: a lower bound of 0 rules out no count.
    const auto k = ParseWholeNumber<int>(value, 0, std::numeric_limits<int>::max());
    if (!k) {
        return "--min-count takes a whole number of elements, not '" + value + "'";
    }
    options.narrowing.minCount = *k;
    return {};
}

// "A-B", or "A" for A-A, with 1 <= A <= B <= 128.
std::string ReadDegree(const std::string& value, CIntersectionOptions& options) {
    // Splits at the first dash: "2-4" gives 2 and 4, while "3" has no dash, so substr takes the
    // whole text and both ends become 3.
    const std::size_t dash = value.find('-');
    const std::string low = value.substr(0, dash);
    const std::string high = dash == std::string::npos ? low : value.substr(dash + 1);
    const auto a = ParseWholeNumber<int>(low, 1, kMaxSets);
    const auto b = ParseWholeNumber<int>(high, 1, kMaxSets);
    // Both ends must have parsed before they are dereferenced, so the order test comes last; it
    // refuses "4-2".
    if (!a || !b || *a > *b) {
        return "--degree takes A-B with 1 <= A <= B <= " + std::to_string(kMaxSets) + ", not '" +
               value + "'";
    }
    options.narrowing.minDegree = *a;
    options.narrowing.maxDegree = *b;
    return {};
}

std::string ReadCount(const std::string& value, CIntersectionOptions& options) {
    // Compares with the words CountModeName gives, so what is accepted and what is printed cannot
    // drift apart. The match is exact, including case.
    for (const CountMode mode : {CountMode::Exclusive, CountMode::Inclusive}) {
        if (value == CountModeName(mode)) {
            options.countMode = mode;
            return {};
        }
    }
    return "--count takes exclusive or inclusive, not '" + value + "'";
}

std::string ReadUniverse(const std::string& value, CIntersectionOptions& options) {
    // 0 is refused because in background it stands for the default, the distinct elements of the
    // visible sets. The upper bound is that of an int, although the field is a long long.
    const auto n = ParseWholeNumber<long long>(value, 1, std::numeric_limits<int>::max());
    if (!n) {
        return "--universe takes a whole number of elements of at least 1, not '" + value + "'";
    }
    options.background = *n;
    return {};
}

}  // namespace

const std::vector<CIntersectionOption>& IntersectionOptionTable() {
    // Built on the first call and kept until the program ends, which the handlers rely on, as they
    // hold references to its entries.
    static const std::vector<CIntersectionOption> table = {
        {"--top-columns",
         "  --top-columns N           show the N largest intersections (by the count; equal\n"
         "                            counts by their first element's name in byte order)\n",
         ReadTopColumns},
        {"--min-count",
         "  --min-count K             show the intersections of at least K elements\n",
         ReadMinCount},
        {"--degree",
         "  --degree A-B              show the intersections of A to B visible sets\n"
         "                            (narrowing, after --filter: degree, count, then the\n"
         "                            largest; it hides columns and changes no statistic)\n",
         ReadDegree},
        {"--count",
         "  --count exclusive|inclusive\n"
         "                            what a column's count counts: the elements in exactly\n"
         "                            its sets (default) or in at least its sets\n",
         ReadCount},
        {"--universe",
         "  --universe N              N of the columns' expected counts (default: the\n"
         "                            distinct elements of the visible sets)\n",
         ReadUniverse},
    };
    return table;
}

void AddIntersectionOptions(COptionParser& parser, CIntersectionOptions& options) {
    for (const CIntersectionOption& option : IntersectionOptionTable()) {
        // Captures the table entry and the caller's options by reference; nothing is copied, so
        // both must still exist when the parser calls the handler.
        parser.AddValue(option.name, [&options, &option](const std::string& value) {
            return option.read(value, options);
        });
    }
}

std::string IntersectionOptionsUsage() {
    std::string usage;
    for (const CIntersectionOption& option : IntersectionOptionTable()) {
        usage += option.usage;
    }
    return usage;
}

const char* CountModeName(CountMode mode) {
    return mode == CountMode::Inclusive ? "inclusive" : "exclusive";
}

CIntersectionOptions IntersectionOptionsOf(const CPermMatrix& matrix) {
    // Filled by position, so the order here must follow the field order of CIntersectionOptions.
    return {matrix.GetNarrowing(), matrix.GetCountMode(), matrix.GetBackgroundSize()};
}

void ApplyIntersectionOptions(CPermMatrix& matrix, const CIntersectionOptions& options) {
    // All three settings are overwritten, defaults included. To change just one, start from
    // IntersectionOptionsOf.
    matrix.SetBackgroundSize(options.background);
    matrix.SetNarrowing(options.narrowing);
    matrix.SetCountMode(options.countMode);
}
