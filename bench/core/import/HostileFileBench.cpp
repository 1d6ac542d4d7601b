// Large and hostile files through the imports, with wall time and peak memory. Each case
// runs in a child process of its own, so its peak resident size (from wait4) is its own;
// an empty child gives the baseline that every peak includes. The files are written at
// run time into a temporary folder, by a child as well, and removed at the end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/import/Importer.h"
#include "core/import/LineReader.h"
#include "core/import/SetFile.h"
#include "support/BenchData.h"

namespace {

// Figures of one finished child. The defaults stand for a failure: ok stays false when no child
// could be started or waited for, and Report then ignores the two numbers.
struct ChildFigures {
    double seconds = 0.0;
    double peakMb = 0.0;
    bool ok = false;
};

// Forks, runs work in the child and hands back its verdict as the exit status. Nothing else
// crosses over: whatever work changes in captured variables stays in the child's copy of memory.
ChildFigures RunInChild(const std::function<bool()>& work) {
    // Empties the stdio buffers before the fork, so the child inherits no pending output that it
    // could write a second time.
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips static destructors. With a plain exit the child would destroy its copy of
        // the static HostileFiles and so delete the folder the parent still needs. Objects local
        // to work, such as open streams, are already closed when work returns.
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ChildFigures figures;
    // wait4 both reaps the child and fills usage for that child alone, unlike getrusage, which
    // would combine the children waited for so far.
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        return figures;
    }
    // The clock is read after the wait, so the time includes the fork and the child's teardown as
    // well as the work.
    figures.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB.
    figures.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child killed by a signal, for instance when memory runs out, has not exited normally and
    // counts as failed, just like one whose work returned false.
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

// A 19-character name per number, so a file of n names has 20 n bytes.
std::string DistinctName(long i) {
    char text[32];
    std::snprintf(text, sizeof text, "ENSG%015ld", i);
    return text;
}

class HostileFiles {
public:
    // The process id in the folder name keeps two runs at the same time from sharing or deleting
    // each other's files.
    HostileFiles()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tavrin-hostile-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~HostileFiles() { std::filesystem::remove_all(folder_); }

    // The path of a generated file; written by a child on first use.
    std::string Get(const std::string& name, const std::function<void(const std::string&)>& write) {
        const std::string path = (folder_ / name).string();
        // The name alone decides whether a file is reused, so different contents need different
        // names. Writing in a child keeps the generator's memory out of this process, whose pages
        // later children would inherit and show in their peaks.
        if (!std::filesystem::exists(path)) {
            RunInChild([&] {
                write(path);
                return true;
            });
        }
        return path;
    }

private:
    std::filesystem::path folder_;
};

// Built on first use and destroyed when the parent exits normally, which removes the folder.
HostileFiles& Files() {
    static HostileFiles files;
    return files;
}

// The count is part of the name, so the cases that take the same count share one file. 10,000,000
// names make 200,000,000 bytes.
std::string DistinctNamesFile(long count) {
    return Files().Get("distinct" + std::to_string(count) + ".txt",
                       [count](const std::string& path) {
                           std::ofstream file(path);
                           for (long i = 0; i < count; ++i)
                               file << DistinctName(i) << '\n';
                       });
}

// Turns one child's figures into the benchmark's time and counters. Zero items leaves out the
// per-item counters and avoids a division by zero; 2 seconds over 1,000,000 items give 2,000 ns
// each. The bytes per item still contain the empty child's baseline.
void Report(benchmark::State& state, const ChildFigures& figures, double items) {
    if (!figures.ok) {
        state.SkipWithError("the case did not load as expected");
        return;
    }
    state.SetIterationTime(figures.seconds);
    state.counters["peak_MB"] = figures.peakMb;
    if (items > 0) {
        state.counters["ns_per_item"] = figures.seconds * 1e9 / items;
        state.counters["peak_B_per_item"] = figures.peakMb * 1024 * 1024 / items;
    }
}

template <typename Work>
void RunCase(benchmark::State& state, double items, Work work) {
    for (auto _ : state) {
        Report(state, RunInChild(work), items);
    }
}

bool Loaded(CWorkspace& workspace, const CImportResult& result, int sets) {
    return result.status == CImportResult::Status::kLoaded &&
           workspace.collection.GetCount() == sets;
}

// What every peak includes: the benchmark process itself.
void BM_EmptyChild(benchmark::State& state) {
    RunCase(state, 0, [] { return true; });
}

// Streaming through the file without keeping anything: the reader's own footprint.
void BM_StreamOnly(benchmark::State& state) {
    const long count = state.range(0);
    const std::string path = DistinctNamesFile(count);
    RunCase(state, static_cast<double>(count), [&] {
        CLineReader reader(path);
        std::vector<std::string> fields;
        // Counting the lines lets a reader that stops early fail the case instead of looking fast.
        long lines = 0;
        while (reader.ReadFields(fields))
            ++lines;
        return lines == count;
    });
}

// The set-file reader alone: the names in memory, no set model.
void BM_ReadSetFileOnly(benchmark::State& state) {
    const long count = state.range(0);
    const std::string path = DistinctNamesFile(count);
    RunCase(state, static_cast<double>(count), [&] {
        std::vector<std::string> names;
        return ReadSetFile(path, names) && static_cast<long>(names.size()) == count;
    });
}

// One set file of distinct names opened as a set.
void BM_OpenDistinctNames(benchmark::State& state) {
    const long count = state.range(0);
    const std::string path = DistinctNamesFile(count);
    RunCase(state, static_cast<double>(count), [&] {
        CWorkspace workspace(1u);
        CImportSteps steps;
        const auto result = CImporter(workspace, steps).ImportSetFiles({path});
        const CSet& set = *workspace.collection.GetSet(0);
        // The zero padding makes text order equal number order, so the last element is the highest
        // name whether a set keeps file order or sorts.
        return Loaded(workspace, result, 1) && set.GetElementCount() == count &&
               set.elements.back() == DistinctName(count - 1) && set.membershipCount.back() == 1;
    });
}

// A million copies of one name, opened with a second file that holds it once.
void BM_OneNameMillionTimes(benchmark::State& state) {
    const long count = 1000000;
    const std::string copies = Files().Get("copies.txt", [count](const std::string& path) {
        std::ofstream file(path);
        for (long i = 0; i < count; ++i)
            file << "TP53\n";
    });
    const std::string once =
        Files().Get("once.txt", [](const std::string& path) { std::ofstream(path) << "TP53\n"; });
    RunCase(state, static_cast<double>(count), [&] {
        CWorkspace workspace(1u);
        CImportSteps steps;
        const auto result = CImporter(workspace, steps).ImportSetFiles({copies, once});
        const CSet& set = *workspace.collection.GetSet(0);
        // Copies are kept as elements of their own, yet membershipCount counts sets, not copies:
        // the first and last of the million both show 2.
        return Loaded(workspace, result, 2) && set.GetElementCount() == count &&
               set.membershipCount.front() == 2 && set.membershipCount.back() == 2 &&
               workspace.collection.GetSet(1)->membershipCount.front() == 2;
    });
}

// 129 set files of 20,000 gene-like names in one Open: the 129th is refused.
void BM_Open129Files(benchmark::State& state) {
    constexpr int kFiles = 129;
    auto pathOf = [](const std::filesystem::path& folder, int s) {
        return (folder / ("set" + std::to_string(s) + ".txt")).string();
    };
    // One call writes all 129 files, but Get tests for set0.txt alone; pathOf must therefore give
    // set 0 exactly that name.
    const std::string first = Files().Get("set0.txt", [&](const std::string& path) {
        const auto sets = SkewedCollection(kFiles, 20000, 30000, 0.6, 129);
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        for (int s = 0; s < kFiles; ++s) {
            std::ofstream file(pathOf(folder, s));
            for (const std::string& name : sets[static_cast<std::size_t>(s)])
                file << name << "\t1.0\n";
        }
    });
    std::vector<std::string> paths;
    for (int s = 0; s < kFiles; ++s)
        paths.push_back(pathOf(std::filesystem::path(first).parent_path(), s));
    // The item count includes the refused file: 129 * 20,000 = 2,580,000.
    RunCase(state, kFiles * 20000.0, [&] {
        CWorkspace workspace(1u);
        CImportSteps steps;
        const auto result = CImporter(workspace, steps).ImportSetFiles(paths);
        return Loaded(workspace, result, 128) && result.setsRefused == 1 &&
               workspace.collection.GetSet(127)->GetElementCount() == 20000;
    });
}

// Two set files of 500 names of 100,000 bytes each, sharing every second name.
void BM_NamesOf100000Bytes(benchmark::State& state) {
    const int count = 500;
    // substr(9) leaves the last 10 of the 19 characters, so 99,990 + 10 = 100,000 bytes. The names
    // differ only in those last digits, which makes comparisons run through the long common
    // prefix.
    auto longName = [](int i) { return std::string(99990, 'n') + DistinctName(i).substr(9); };
    const std::string first = Files().Get("long1.txt", [&](const std::string& path) {
        std::ofstream file(path);
        for (int i = 0; i < count; ++i)
            file << longName(i) << '\n';
    });
    const std::string second = Files().Get("long2.txt", [&](const std::string& path) {
        std::ofstream file(path);
        for (int i = 0; i < count; ++i)
            file << longName(i % 2 == 0 ? i : count + i) << '\n';
    });
    RunCase(state, 2.0 * count, [&] {
        CWorkspace workspace(1u);
        CImportSteps steps;
        const auto result = CImporter(workspace, steps).ImportSetFiles({first, second});
        const CSet& set = *workspace.collection.GetSet(0);
        return Loaded(workspace, result, 2) && set.elements[1].size() == 100000 &&
               set.membershipCount[0] == 2 && set.membershipCount[1] == 1;
    });
}

// A list file naming 1,000 sets of 1,000 elements: 128 sets enter, 872 are refused.
void BM_ListNaming1000Sets(benchmark::State& state) {
    const std::string path = Files().Get("thousand.list.txt", [](const std::string& path) {
        std::ofstream file(path);
        for (int s = 0; s < 1000; ++s) {
            for (int e = 0; e < 1000; ++e)
                file << "GENE" << (s * 37 + e * 11) % 50000 << "\tset" << s << '\n';
        }
    });
    RunCase(state, 1e6, [&] {
        CWorkspace workspace(1u);
        CImportSteps steps;
        const auto result = CImporter(workspace, steps).ImportListFile(path);
        return Loaded(workspace, result, 128) && result.setsRefused == 872;
    });
}

}  // namespace

// Manual time makes the library use the child's seconds passed to SetIterationTime. One iteration
// means one child per run, so the counters describe that child.
BENCHMARK(BM_EmptyChild)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamOnly)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSetFileOnly)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDistinctNames)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneNameMillionTimes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open129Files)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamesOf100000Bytes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListNaming1000Sets)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
