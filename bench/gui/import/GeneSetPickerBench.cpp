// A large gene-set collection: 10,000 sets of 150 genes (1.5 million entries, names drawn
// from 20,000 genes), written once as a GMT file.
//
// Picker: read the collection and show the picker on the offscreen platform until its
// first paint has run. Baseline in the same run: the same 1.5 million gene names read as
// one plain set file, one name per line.
//
// Load: the first 128 sets of the read collection imported into a fresh workspace, with the
// overview laid out as every import does; and with the matrix rebuilt after it, as the
// window's end of import does. Baseline in the same run: the same 128 sets loaded with the
// Open command from 128 set files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/import/GeneSetCollection.h"
#include "core/import/Importer.h"
#include "core/import/SetFile.h"
#include "core/model/Workspace.h"
#include "core/treemap/OverviewLayout.h"
#include "gui/import/GeneSetPickerDlg.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kSets = 10000;
constexpr int kGenesPerSet = 150;
constexpr int kGenePool = 20000;
constexpr int kPicked = 128;

class CCollectionFiles {
public:
    CCollectionFiles() {
        folder_ = std::filesystem::temp_directory_path() / "tavrin-bench-genesets";
        std::filesystem::create_directories(folder_);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> gene(0, kGenePool - 1);
        std::ofstream gmt(GmtPath());
        std::ofstream flat(FlatPath());
        for (int s = 0; s < kSets; ++s) {
            const std::string name = "PATHWAY_" + std::to_string(s);
            gmt << name << "\thttp://example.org/genesets/" << name;
            std::ofstream setFile;
            if (s < kPicked) {
                setFilePaths_.push_back((folder_ / (name + ".txt")).string());
                setFile.open(setFilePaths_.back());
            }
            for (int g = 0; g < kGenesPerSet; ++g) {
                const std::string symbol = "GENE" + std::to_string(gene(random));
                gmt << '\t' << symbol;
                flat << symbol << '\n';
                if (setFile.is_open())
                    setFile << symbol << '\n';
            }
            gmt << '\n';
        }
    }
    ~CCollectionFiles() { std::filesystem::remove_all(folder_); }

    std::string GmtPath() const { return (folder_ / "collection.gmt").string(); }
    std::string FlatPath() const { return (folder_ / "all.txt").string(); }
    const std::vector<std::string>& SetFilePaths() const { return setFilePaths_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> setFilePaths_;
};

const CCollectionFiles& Files() {
    static const CCollectionFiles files;
    return files;
}

class CLayoutSteps : public CImportSteps {
public:
    explicit CLayoutSteps(CSetCollection& collection) : collection_(collection) {}
    void RelayoutOverview() override {
        LayoutOverview(collection_, CRect{0, 0, 1200, 800}, collection_.GetCount());
    }

private:
    CSetCollection& collection_;
};

std::vector<int> FirstPicked() {
    std::vector<int> picked(kPicked);
    for (int i = 0; i < kPicked; ++i)
        picked[static_cast<std::size_t>(i)] = i;
    return picked;
}

// The first 128 sets imported into a fresh workspace, optionally with the matrix rebuilt.
void LoadPicked(CWorkspace& workspace, const CGeneSetCollection& collection, bool withMatrix) {
    CLayoutSteps steps(workspace.collection);
    CImporter(workspace, steps).ImportGeneSets(collection, FirstPicked());
    if (withMatrix)
        workspace.matrix.Rebuild();
}

void BM_OpenPicker(benchmark::State& state) {
    const std::string path = Files().GmtPath();
    for (auto _ : state) {
        const auto collection = CGeneSetCollection::Read(path);
        CGeneSetPickerDlg picker(*collection, kPicked, nullptr);
        picker.show();
        QApplication::processEvents();
        picker.Table()->viewport()->repaint();
        benchmark::DoNotOptimize(picker.Table()->model()->rowCount());
    }
}
BENCHMARK(BM_OpenPicker)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_OpenPickerBaseline_ReadAsOneSetFile(benchmark::State& state) {
    const std::string path = Files().FlatPath();
    for (auto _ : state) {
        std::vector<std::string> names;
        ReadSetFile(path, names);
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_OpenPickerBaseline_ReadAsOneSetFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LoadPickedSets(benchmark::State& state) {
    const auto collection = CGeneSetCollection::Read(Files().GmtPath());
    for (auto _ : state) {
        CWorkspace workspace(1u);
        LoadPicked(workspace, *collection, false);
        benchmark::DoNotOptimize(workspace.collection.GetSet(kPicked - 1));
    }
}
BENCHMARK(BM_LoadPickedSets)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same import followed by what the window's end of import adds: the matrix rebuilt
// with its default clustering of the columns.
void BM_LoadPickedSetsWithMatrix(benchmark::State& state) {
    const auto collection = CGeneSetCollection::Read(Files().GmtPath());
    int columns = 0;
    for (auto _ : state) {
        CWorkspace workspace(1u);
        LoadPicked(workspace, *collection, true);
        columns = workspace.matrix.GetColumnCount();
        benchmark::DoNotOptimize(columns);
    }
    state.counters["columns"] = columns;
}
BENCHMARK(BM_LoadPickedSetsWithMatrix)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LoadPickedSetsBaseline_OpenSetFiles(benchmark::State& state) {
    const std::vector<std::string>& paths = Files().SetFilePaths();
    for (auto _ : state) {
        CWorkspace workspace(1u);
        CLayoutSteps steps(workspace.collection);
        CImporter(workspace, steps).ImportSetFiles(paths);
        benchmark::DoNotOptimize(workspace.collection.GetSet(kPicked - 1));
    }
}
BENCHMARK(BM_LoadPickedSetsBaseline_OpenSetFiles)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

void ReleaseBenchWidgets() {
    // The picker benchmarks build their dialogs inside each run.
}
