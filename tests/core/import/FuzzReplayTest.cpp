// Replays the fuzz targets' seeds and kept regression inputs through the same runs the
// fuzzers use, so a fixed crash stays fixed in the ordinary test build; and checks that
// the fuzzers' model check catches a broken model.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ModelInvariants.h"
#include "ReaderRuns.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // Passing the error code keeps a missing folder from throwing; the list then stays empty,
    // which the caller can test for.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    }
    return files;
}

}  // namespace

TEST(FuzzReplay, SeedsAndRegressionInputsKeepTheModelSound) {
    const std::filesystem::path root = TAVRIN_FUZZ_DIR;
    for (const CReaderRun& run : AllReaderRuns()) {
        const auto seeds = FilesIn(root / "corpus" / run.name);
        // Without this check an empty or misnamed seed folder would pass with nothing run. The
        // regressions folder may be empty or absent.
        ASSERT_FALSE(seeds.empty()) << "no seeds for " << run.name;
        auto inputs = FilesIn(root / "regressions" / run.name);
        inputs.insert(inputs.end(), seeds.begin(), seeds.end());
        for (const std::string& path : inputs) {
            SCOPED_TRACE(path);
            // A run reports a problem as text, so an empty string means the model held.
            EXPECT_EQ(run.run(ReadWholeFile(path)), "");
        }
    }
}

TEST(FuzzReplay, ModelCheckCatchesEveryKindOfDamage) {
    struct Damage {
        const char* what;
        std::function<void(CWorkspace&)> apply;
    };
    // The entries rely on the three sets built below, where only b is shared. "missing bit", for
    // instance, clears B's bit on element 1 of A, which is b, and "count off" sets b's count in B
    // to 1 although two sets hold it.
    const std::vector<Damage> damages = {
        {"missing bit", [](CWorkspace& w) { w.collection.GetSet(0)->membership[1].Reset(1); }},
        {"stray bit", [](CWorkspace& w) { w.collection.GetSet(2)->membership[0].Set(0); }},
        {"count off", [](CWorkspace& w) { w.collection.GetSet(1)->membershipCount[0] = 1; }},
        {"wrong colour", [](CWorkspace& w) { w.collection.GetSet(2)->color ^= 1; }},
        {"wrong index", [](CWorkspace& w) { w.collection.GetSet(1)->index = 2; }},
        {"short array", [](CWorkspace& w) { w.collection.GetSet(0)->cellRects.pop_back(); }},
        {"hidden set", [](CWorkspace& w) { w.collection.HideSet(1); }},
        {"stray label", [](CWorkspace& w) { w.collection.labels.push_back("run1"); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Built anew for each entry, so one damage cannot hide behind an earlier one.
        CWorkspace workspace(3u);
        workspace.collection.AddSetFromList("A", {"a", "b"});
        workspace.collection.AddSetFromList("B", {"b", "c"});
        workspace.collection.AddSetFromList("C", {"d"});
        // The model must be sound first, or the check after the damage would prove nothing.
        ASSERT_EQ(FindInvariantViolation(workspace, false), "");
        damage.apply(workspace);
        EXPECT_NE(FindInvariantViolation(workspace, false), "");
    }
}
