#include "cli/CliApplication.h"

#include <new>
#include <stdexcept>

#include "cli/AttributeCommands.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "core/import/BinaryInput.h"
#include "core/import/Importer.h"
#include "core/import/LineReader.h"
#include "core/model/Session.h"
#include "core/model/Workspace.h"
#include "core/treemap/OverviewLayout.h"
#include "qt/ProgramInfo.h"
#include "qt/SessionFile.h"

namespace {

constexpr int kFailure = 2;

int Fail(std::ostream& err, const std::string& message) {
    err << "tavrin-cli: " << message << '\n';
    return kFailure;
}

// Without windows, an import still lays the overview out, as the window would on its
// default size, because the layout also puts every set's elements in membership order.
class CBatchImportSteps : public CImportSteps {
public:
    explicit CBatchImportSteps(CWorkspace& workspace) : workspace_(workspace) {}
    void RelayoutOverview() override {
        LayoutOverview(workspace_.collection, kDefaultOverviewArea,
                       workspace_.collection.GetCount());
    }
    // The window ends every import on the matrix, whose build groups the clusters of a
    // comparison and gives them the two results' colours; every command sees that order.
    // Other imports leave the sets as they are, so their matrix waits for a command.
    void EndOfImport() override {
        if (workspace_.clusterComparisonMode != ComparisonMode::kNone) {
            workspace_.matrix.Rebuild();
        }
    }

private:
    static constexpr CRect kDefaultOverviewArea{0, 0, 1200, 800};
    CWorkspace& workspace_;
};

// The sets of the collections that the filter picks (for --gmt) or that the record names
// (for a session); tells on err what was skipped or left out.
CImportResult ImportGeneSets(const CCliArguments& arguments, CImportRecord& record,
                             CImporter& importer, std::ostream& err) {
    std::string failed;
    std::string error;
    const auto all = CGeneSetCollection::ReadAll(record.paths, failed, &error);
    if (!all) {
        CImportResult result;
        result.status =
            error.empty() ? CImportResult::Status::kCannotRead : CImportResult::Status::kRefused;
        result.message = error;
        return result;
    }
    CGeneSetPick pick;
    if (arguments.input == CCliArguments::Input::kSession) {
        std::vector<std::string> missing;
        pick = all->PickNames(record.pickedSets, missing);
    } else {
        if (all->skippedSets > 0) {
            err << "tavrin-cli: " << all->skippedSets << " sets without a name or genes skipped\n";
        }
        pick = all->Pick(arguments.geneSetFilter, kMaxSets);
        if (pick.leftOut > 0) {
            err << "tavrin-cli: " << pick.leftOut << " matching sets left out; only the first "
                << kMaxSets << " are loaded\n";
        }
        for (const int index : pick.indices)
            record.pickedSets.push_back(all->sets[static_cast<std::size_t>(index)].name);
    }
    return importer.ImportGeneSets(*all, pick.indices);
}

CImportResult Import(const CCliArguments& arguments, CImportRecord& record, CWorkspace& workspace,
                     CKestrixTables& tables, std::ostream& err) {
    CBatchImportSteps steps(workspace);
    CImporter importer(workspace, steps);
    const auto& files = record.paths;
    using Kind = CImportRecord::Kind;
    switch (record.kind) {
        case Kind::kSetFiles:
            return importer.ImportSetFiles(files);
        case Kind::kList:
            return importer.ImportListFile(files[0]);
        case Kind::kKestrix:
            return importer.ImportKestrix(tables, files[0], files[1], record.minGenes,
                                          record.maxPValue);
        case Kind::kClusterings:
            return importer.ImportClusterings(files[0], files[1]);
        case Kind::kGeneSets:
            return ImportGeneSets(arguments, record, importer, err);
    }
    return {};
}

// The import the arguments ask for, as a session would record it.
CImportRecord RecordOf(const CCliArguments& arguments) {
    using Input = CCliArguments::Input;
    using Kind = CImportRecord::Kind;
    CImportRecord record;
    record.paths = arguments.inputFiles;
    switch (arguments.input) {
        case Input::kList:
            record.kind = Kind::kList;
            break;
        case Input::kKestrix:
            record.kind = Kind::kKestrix;
            record.minGenes = arguments.minGenes;
            record.maxPValue = arguments.maxPValue;
            break;
        case Input::kClusters:
            record.kind = Kind::kClusterings;
            break;
        case Input::kGeneSets:
            record.kind = Kind::kGeneSets;
            break;
        default:
            record.kind = Kind::kSetFiles;
            break;
    }
    return CImportRecord::WithAbsolutePaths(record);
}

// A session's import without the set files that are gone, which is told on err; false,
// with the message set, when what is gone leaves nothing to load.
bool DropGoneInputs(CImportRecord& record, std::ostream& err, std::string& error) {
    std::vector<std::string> gone;
    for (const std::string& path : record.paths) {
        if (!CanOpenForReading(path))
            gone.push_back(path);
    }
    if (gone.empty()) {
        return true;
    }
    if (record.kind != CImportRecord::Kind::kSetFiles || gone.size() == record.paths.size()) {
        error = "the session's input " + gone.front() + " cannot be opened";
        return false;
    }
    for (const std::string& path : gone) {
        err << "tavrin-cli: the session's input " << path
            << " cannot be opened; loaded without it\n";
        std::erase(record.paths, path);
    }
    return true;
}

// A clustering that could not get its memory left the columns in their order; that is said.
void TellOrderingShortfall(CWorkspace& workspace, std::ostream& err) {
    const std::string shortfall = workspace.matrix.TakeOrderingShortfall();
    if (!shortfall.empty()) {
        err << "tavrin-cli: " << shortfall << '\n';
    }
}

// Names the file that stopped an import, for the error line.
std::string UnreadableFile(const CImportRecord& record) {
    for (const std::string& file : record.paths) {
        if (!CanOpenForReading(file))
            return file;
    }
    return record.paths.back();
}

// Loads the input the arguments name, applies the options and runs the command; doing
// tells what it was at.
int RunLoaded(const CCliArguments& parsed, std::ostream& out, std::ostream& err,
              std::string& doing) {
    const CCliArguments* arguments = &parsed;
    std::string error;
    const bool fromSession = arguments->input == CCliArguments::Input::kSession;
    CSession session;
    if (fromSession) {
        auto loaded = ReadSessionFile(arguments->inputFiles.front(), error);
        if (!loaded) {
            return Fail(err, error);
        }
        session = std::move(*loaded);
        if (!DropGoneInputs(session.import, err, error)) {
            return Fail(err, error);
        }
    } else {
        session.import = RecordOf(*arguments);
    }
    if (const auto refused = RefusedInputMessage(session.import.paths)) {
        return Fail(err, *refused);
    }
    // The window opens a document for the first file before it imports; a file it cannot
    // open stops the import there.
    if (!CanOpenForReading(session.import.paths.front())) {
        return Fail(err, "cannot open " + session.import.paths.front());
    }
    CWorkspace workspace(arguments->seed);
    CKestrixTables tables;
    const CImportResult imported = Import(*arguments, session.import, workspace, tables, err);
    if (imported.status == CImportResult::Status::kRefused) {
        return Fail(err, imported.message);
    }
    if (imported.status == CImportResult::Status::kCannotRead) {
        return Fail(err, "cannot read " + UnreadableFile(session.import));
    }
    for (const std::string& remark : imported.Remarks()) {
        err << "tavrin-cli: " << remark << '\n';
    }
    if (fromSession) {
        // The sets added from element lists come back before the order and ticks apply.
        for (const CSession::ListedSet& listed : session.listedSets) {
            workspace.collection.AddSetFromList(listed.name, listed.elements);
        }
        for (const std::string& name : ApplySession(workspace, session)) {
            err << "tavrin-cli: the session's set " << name << " is no longer in its input\n";
        }
        // A diagram of sets that are gone is named and left out, also of the next save.
        for (const std::string& name : MissingDiagramSets(workspace, session)) {
            err << "tavrin-cli: the session's diagram set " << name
                << " is no longer in its input\n";
            std::erase(session.diagramSets, name);
        }
        for (const std::string& problem : ApplySessionAttributes(workspace, session)) {
            err << "tavrin-cli: " << problem << '\n';
        }
    }
    CCliContext context{workspace, tables, *arguments, out, err, session};
    doing = "load the attribute tables";
    if (!LoadAttributeTables(context, error)) {
        return Fail(err, error);
    }
    TellOrderingShortfall(workspace, err);
    for (const CCliArguments::Step& step : arguments->steps) {
        doing = "apply " + step.option;
        if (!FindCliStepOption(step.option)->apply(context, step.values, error)) {
            return RefuseCommandLine(context, error);
        }
        TellOrderingShortfall(workspace, err);
    }
    doing = "run " + arguments->command;
    const int status = FindCliCommand(arguments->command)->run(context, arguments->commandArgs);
    TellOrderingShortfall(workspace, err);
    return status;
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
    // Under a memory limit an allocation can fail anywhere; that ends the run with one line
    // saying what could not be done, not with an abort.
    std::string doing = "load the input";
    try {
        return RunLoaded(*arguments, out, err, doing);
    } catch (const std::bad_alloc&) {
        return Fail(err, "not enough memory to " + doing);
    } catch (const std::length_error&) {
        return Fail(err, "not enough memory to " + doing);
    }
}
