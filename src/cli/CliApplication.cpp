#include "cli/CliApplication.h"

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "core/import/Importer.h"
#include "core/import/LineReader.h"
#include "core/treemap/OverviewLayout.h"
#include "qt/ProgramInfo.h"

namespace {

constexpr int kFailure = 2;

int Fail(std::ostream& err, const std::string& message) {
    err << "tavrin-cli: " << message << '\n';
    return kFailure;
}

// The window opens a document for the first file before it imports; a file it cannot
// open stops the import there.
const std::string& DocumentPath(const CCliArguments& arguments) {
    return arguments.inputFiles.front();
}

// Without windows, an import still lays the overview out, as the window would on its
// default size, because the layout also puts every set's elements in membership order.
class CBatchImportSteps : public CImportSteps {
public:
    explicit CBatchImportSteps(CSetCollection& collection) : collection_(collection) {}
    void RelayoutOverview() override {
        LayoutOverview(collection_, kDefaultOverviewArea, collection_.GetCount());
    }

private:
    static constexpr CRect kDefaultOverviewArea{0, 0, 1200, 800};
    CSetCollection& collection_;
};

CImportResult Import(const CCliArguments& arguments, CWorkspace& workspace,
                     CKestrixTables& tables) {
    CBatchImportSteps steps(workspace.collection);
    CImporter importer(workspace, steps);
    const auto& files = arguments.inputFiles;
    switch (arguments.input) {
        case CCliArguments::Input::kSets:
            return importer.ImportSetFiles(files);
        case CCliArguments::Input::kList:
            return importer.ImportListFile(files[0]);
        case CCliArguments::Input::kKestrix:
            return importer.ImportKestrix(tables, files[0], files[1], arguments.minGenes,
                                          arguments.maxPValue);
        case CCliArguments::Input::kClusters:
            return importer.ImportClusterings(files[0], files[1]);
        case CCliArguments::Input::kNone:
            break;
    }
    return {};
}

// Names the file that stopped an import, for the error line.
std::string UnreadableFile(const CCliArguments& arguments) {
    for (const std::string& file : arguments.inputFiles) {
        if (!CanOpenForReading(file))
            return file;
    }
    return arguments.inputFiles.back();
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    switch (FindInfoRequest(args)) {
        case InfoRequest::kHelp:
            out << CliUsage();
            return 0;
        case InfoRequest::kVersion:
            out << VersionLine("tavrin-cli");
            return 0;
        case InfoRequest::kNone:
            break;
    }
    std::string error;
    const auto arguments = ParseCliArguments(args, error);
    if (!arguments) {
        err << UsageError("tavrin-cli", error, CliUsageLine());
        return kUsageErrorStatus;
    }
    if (!CanOpenForReading(DocumentPath(*arguments))) {
        return Fail(err, "cannot open " + DocumentPath(*arguments));
    }
    CWorkspace workspace(arguments->seed);
    CKestrixTables tables;
    if (Import(*arguments, workspace, tables).status == CImportResult::Status::kCannotRead) {
        return Fail(err, "cannot read " + UnreadableFile(*arguments));
    }
    CCliContext context{workspace, tables, *arguments, out, err};
    for (const CCliArguments::Step& step : arguments->steps) {
        if (!FindCliStepOption(step.option)->apply(context, step.values, error)) {
            return Fail(err, error);
        }
    }
    return FindCliCommand(arguments->command)->run(context, arguments->commandArgs);
}
