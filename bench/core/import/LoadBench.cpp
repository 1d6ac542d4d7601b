// The load path of the Open command: read set files and mark memberships, against the
// pairwise merge walk that compares every new set with every earlier one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/import/Importer.h"
#include "core/import/SetFile.h"
#include "support/BenchData.h"
#include "support/ReferenceMemberships.h"

namespace {

// The GO-like collection written once as set files in a temporary folder.
class SetFiles {
public:
    SetFiles() {
        folder_ = std::filesystem::temp_directory_path() / "tavrin-bench-load";
        std::filesystem::create_directories(folder_);
        sets_ = GoLikeCollection();
        for (std::size_t s = 0; s < sets_.size(); ++s) {
            const std::string path = (folder_ / ("set" + std::to_string(s) + ".txt")).string();
            std::ofstream file(path);
            for (const std::string& name : sets_[s])
                file << name << "\t1.0\n";
            paths_.push_back(path);
        }
    }
    ~SetFiles() { std::filesystem::remove_all(folder_); }

    std::vector<std::string> Paths(int count) const {
        return {paths_.begin(), paths_.begin() + count};
    }
    std::vector<std::vector<std::string>> Sets(int count) const {
        return {sets_.begin(), sets_.begin() + count};
    }

private:
    std::filesystem::path folder_;
    std::vector<std::vector<std::string>> sets_;
    std::vector<std::string> paths_;
};

const SetFiles& Files() {
    static const SetFiles files;
    return files;
}

void ReportElements(benchmark::State& state, int setCount) {
    state.counters["elements/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * setCount * 20000, benchmark::Counter::kIsRate);
}

// Open: read each file, add its set, mark shared elements at once.
void BM_OpenSetFiles(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto paths = Files().Paths(count);
    for (auto _ : state) {
        CWorkspace workspace(1u);
        CImportSteps steps;
        CImporter(workspace, steps).ImportSetFiles(paths);
        benchmark::DoNotOptimize(workspace.collection.GetSet(count - 1)->membershipCount.data());
    }
    ReportElements(state, count);
}

// Reading alone, one file after another, to separate parsing from membership marking.
void BM_ReadSetFilesOnly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto paths = Files().Paths(count);
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const std::string& path : paths)
            ReadSetFile(path, names);
        benchmark::DoNotOptimize(names.data());
    }
    ReportElements(state, count);
}

// Reading the same files on several threads, as Open does.
void BM_ReadSetFilesTogether(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto paths = Files().Paths(count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadSetFiles(paths).data());
    }
    ReportElements(state, count);
}

// The same files read, then marked by the pairwise merge walk.
void BM_ReadAndPairwiseWalk(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto paths = Files().Paths(count);
    for (auto _ : state) {
        std::vector<std::vector<std::string>> sets(paths.size());
        for (std::size_t s = 0; s < paths.size(); ++s)
            ReadSetFile(paths[s], sets[s]);
        auto masks = ReferenceMembershipWalk(sets);
        benchmark::DoNotOptimize(masks.data());
    }
    ReportElements(state, count);
}

}  // namespace

BENCHMARK(BM_OpenSetFiles)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSetFilesOnly)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSetFilesTogether)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPairwiseWalk)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);
