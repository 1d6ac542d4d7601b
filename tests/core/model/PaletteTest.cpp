#include "core/model/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/import/ImportSteps.h"
#include "core/import/Importer.h"
#include "core/model/Workspace.h"
#include "support/TempDir.h"

namespace {

double NearestEarlier(const CPalette& palette, std::size_t k) {
    double nearest = 1e9;
    for (std::size_t j = 0; j < k; ++j) {
        nearest = std::min(nearest, CPalette::DeltaE2000(palette[k], palette[j]));
    }
    return nearest;
}

}  // namespace

// Reference pairs of the CIEDE2000 test data (Sharma, Wu and Dalal, 2005), which
// exercise the hue wrap-around and the rotation term.
TEST(Palette, DeltaE2000MatchesPublishedPairs) {
    struct Pair {
        CLab one;
        CLab two;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(CPalette::DeltaE2000(p.one, p.two), p.expected, 1e-4) << p.expected;
        EXPECT_NEAR(CPalette::DeltaE2000(p.two, p.one), p.expected, 1e-4) << p.expected;
    }
}

TEST(Palette, ContrastWithWhiteFollowsTheWcagFormula) {
    EXPECT_NEAR(CPalette::ContrastWithWhite(kBlack), 21.0, 1e-9);
    EXPECT_NEAR(CPalette::ContrastWithWhite(kWhite), 1.0, 1e-9);
    EXPECT_NEAR(CPalette::ContrastWithWhite(Rgb(0x76, 0x76, 0x76)), 4.54, 0.01);
    EXPECT_NEAR(CPalette::ContrastWithWhite(Rgb(255, 0, 0)), 4.00, 0.01);
}

// From position 16 on every colour reads on white, and the colours stay apart: at least
// the minimum distance from every earlier colour as long as random candidates find such a
// colour (the first 60 drawn positions always do), and never close to one afterwards.
TEST(Palette, DrawnColoursAreReadableAndDistinctForManySeeds) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        const CPalette palette(seed);
        for (std::size_t k = 0; k < 16; ++k) {
            EXPECT_EQ(palette[k], CPalette::FixedColours()[k]);
        }
        for (std::size_t k = 16; k < palette.size(); ++k) {
            EXPECT_GE(CPalette::ContrastWithWhite(palette[k]), CPalette::kMinContrast)
                << "seed " << seed << " position " << k;
            const double nearest = NearestEarlier(palette, k);
            EXPECT_GE(nearest, k < 76 ? CPalette::kMinDistance : 6.0)
                << "seed " << seed << " position " << k;
        }
    }
}

TEST(Palette, SeedFromNamesDependsOnTheNamesAndTheirOrderOnly) {
    const std::vector<std::string> names = {"Drama", "Comedy", "Horror"};
    EXPECT_EQ(CPalette::SeedFromNames(names), CPalette::SeedFromNames(names));
    EXPECT_NE(CPalette::SeedFromNames(names),
              CPalette::SeedFromNames({"Comedy", "Drama", "Horror"}));
    EXPECT_NE(CPalette::SeedFromNames({"ab", "c"}), CPalette::SeedFromNames({"a", "bc"}));
    EXPECT_NE(CPalette(1), CPalette(2));
}

// Two starts on the same files give every set the same colour; an explicit seed chooses
// other colours, and another data set gets another palette.
TEST(Palette, SameFilesGetTheSameColoursInEveryRun) {
    CTempDir dir;
    std::vector<std::string> paths;
    for (int k = 0; k < 20; ++k) {
        paths.push_back(dir.Write("set" + std::to_string(k) + ".txt", "g" + std::to_string(k)));
    }
    auto colours = [&](std::optional<std::uint32_t> seed, const std::vector<std::string>& files) {
        CWorkspace workspace(seed);
        CImportSteps steps;
        CImporter(workspace, steps).ImportSetFiles(files);
        std::vector<COLORREF> result;
        for (int k = 0; k < workspace.collection.GetCount(); ++k) {
            result.push_back(workspace.collection.GetSet(k)->color);
            EXPECT_EQ(result.back(), workspace.collection.palette[static_cast<std::size_t>(k)]);
        }
        return result;
    };
    const std::vector<COLORREF> first = colours(std::nullopt, paths);
    EXPECT_EQ(colours(std::nullopt, paths), first);
    EXPECT_NE(colours(7u, paths), first);
    std::vector<std::string> renamed = paths;
    renamed.back() = dir.Write("other.txt", "x");
    EXPECT_NE(colours(std::nullopt, renamed)[16], first[16]);
}
