/*
 * Runs the imports that replace the loaded sets, whether the files come from a dialog, a dropped
 * batch, the command line or a stored record. The menu handlers only ask for files and settings,
 * then call functions that take paths, which RunCommandLine and RunImport also use. An import
 * checks its input, opens a new document, runs the importer inside Import, shows the outcome
 * through Report and, on success, ends in Remember. Opening a document closes the current one, so
 * the binary check comes before it.
 */
#include "gui/app/ImportCommands.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include <QDialog>
#include <QStatusBar>
#include <QString>
#include <QStringList>

#include "core/import/BinaryInput.h"
#include "core/import/GeneSetCollection.h"
#include "core/import/Importer.h"
#include "core/import/SetFile.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentBackground.h"
#include "gui/app/DocumentWindows.h"
#include "gui/app/ImportMessages.h"
#include "gui/app/RecentImports.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/WindowImportSteps.h"
#include "gui/frames/MainFrame.h"
#include "gui/import/GeneSetPickerDlg.h"
#include "gui/import/ImportResultsDlg.h"
#include "gui/import/NumericEdit.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"

namespace {
constexpr const char* kNoActiveDocument = "Cannot open the file.";
constexpr const char* kOpenTitle = "Select sets to explore";
constexpr const char* kOpenFilter =
    "All Supported Files (*.txt;*.csv;*.exp;*.xls)|*.txt;*.csv;*.exp;*.xls|Tab-Delimited Text "
    "(*.txt)|*.txt|CSV (Comma delimited) (*.csv)|*.csv|Expression Files (*.exp)|*.exp|Excel "
    "Files (*.xls)|*.xls|All Files (*.*)|*.*||";

constexpr const char* kOpenListTitle = "Open a data file to explore";
constexpr const char* kOpenGeneSetsTitle = "Open a gene-set collection";
constexpr const char* kGeneSetsFilter =
    "Gene-Set Collections (*.gmt;*.gmx;*.gmt.gz;*.gmx.gz)|*.gmt;*.gmx;*.gmt.gz;*.gmx.gz|All Files "
    "(*.*)|*.*||";
constexpr const char* kFirstClusteringTitle = "First Clustering Result File";
constexpr const char* kFirstClusteringFilter =
    "First Clustering Result File (*.dat;*.txt)|*.dat;*.txt||";
constexpr const char* kSecondClusteringTitle = "Second Clustering File";
constexpr const char* kSecondClusteringFilter =
    "Second Clustering File (*.dat;*.txt)|*.dat;*.txt||";

// The Kestrix dialog writes its filters in Qt's form, the file chooser service takes the
// Windows form: "Desc (*.a *.b)" becomes "Desc (*.a *.b)|*.a;*.b", entries closed by "||".
std::string WindowsFilterOf(const QString& qtFilter) {
    QStringList fields;
    for (const QString& entry : qtFilter.split(";;", Qt::SkipEmptyParts)) {
        // The last pair of parentheses counts, so "Old (v1) (*.dat *.txt)" yields "*.dat;*.txt"
        // and keeps the whole entry as its description.
        const qsizetype open = entry.lastIndexOf('(');
        const qsizetype close = entry.lastIndexOf(')');
        // An entry without parentheses, such as "Any", matches everything: "Any|*".
        const QString patterns =
            open >= 0 && close > open ? entry.mid(open + 1, close - open - 1) : QString("*");
        fields << entry << patterns.split(' ', Qt::SkipEmptyParts).join(';');
    }
    return (fields.join('|') + "||").toStdString();
}
}  // namespace

CImportCommands::CImportCommands(CWorkspace& workspace, CMainFrame& frame, CFileChooser& files,
                                 CMessageService& messages, CDocumentWindows& documents,
                                 CRecentImports& recent, const DialogRunner& runDialog)
    : workspace_(workspace),
      frame_(frame),
      files_(files),
      messages_(messages),
      documents_(documents),
      recent_(recent),
      runDialog_(runDialog) {}

void CImportCommands::OnFileOpen() {
    // The mode is cleared before the chooser opens, so cancelling the choice leaves it cleared
    // too.
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    CFileRequest request{kOpenTitle, "txt", kOpenFilter, true};
    const auto paths = files_.ChooseOpenFiles(&frame_, request);
    if (!paths || paths->empty()) {
        return;
    }
    OpenSetFiles(*paths);
}

void CImportCommands::OpenSetFiles(const std::vector<std::string>& paths) {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    // The order matters: the empty test guards front(), and the binary check must pass before
    // OpenImportDocument closes the current document. Of several files, the first one titles the
    // document.
    if (paths.empty() || RefuseBinaryInput(paths) || !OpenImportDocument(paths.front())) {
        return;
    }
    if (Report(Import(paths,
                      [&paths](CImporter& importer) { return importer.ImportSetFiles(paths); }))) {
        Remember(CImportRecord::Of(CImportRecord::Kind::kSetFiles, paths));
    }
}

// Runs one import and turns running out of memory into an ordinary refusal, so callers handle it
// through Report like any other. Both bad_alloc and length_error, which a container throws when
// asked for an impossible size, fall through to the message below; other exceptions pass on to the
// caller. The paths serve only to name the files in that message.
CImportResult CImportCommands::Import(const std::vector<std::string>& paths,
                                      const std::function<CImportResult(CImporter&)>& run) {
    CWindowImportSteps steps(frame_);
    // The importer lives outside the try block because it is asked after a failure whether it had
    // already changed the sets.
    CImporter importer(workspace_, steps);
    try {
        return run(importer);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        names.push_back(BaseNameOfPath(path));
    }
    CImportResult result;
    result.status = CImportResult::Status::kRefused;
    result.message = "There is not enough memory to load " + FewNames(names) +
                     (importer.ChangedTheSets() ? "; the import stopped part way."
                                                : "; the sets loaded before stay.");
    return result;
}

// Shows the outcome and tells the caller whether to remember the import. Only kRefused gives
// false; any other status counts as done, even when there is nothing to say.
bool CImportCommands::Report(const CImportResult& result) {
    if (result.status == CImportResult::Status::kRefused) {
        messages_.ShowMessage(&frame_, result.message);
        return false;
    }
    std::string line = result.Summary();
    const std::string shortfall = workspace_.matrix.TakeOrderingShortfall();
    if (!shortfall.empty()) {
        // A summary "A" and a shortfall "B" give "A; B"; with an empty summary the line is just
        // "B".
        line += (line.empty() ? "" : "; ") + shortfall;
    }
    if (line.empty()) {
        return true;
    }
    if (unattended_) {
        messages_.ShowInformation(&frame_, line);
    } else {
        // Without a timeout the text stays in the status bar until another message replaces or
        // clears it, and the user has nothing to dismiss.
        frame_.statusBar()->showMessage(QString::fromStdString(line));
    }
    return true;
}

// Returns true when the input was refused. The message has been shown by then, so callers simply
// return.
bool CImportCommands::RefuseBinaryInput(const std::vector<std::string>& paths) {
    const auto refused = RefusedInputMessage(paths);
    if (refused) {
        messages_.ShowMessage(&frame_, *refused);
    }
    return refused.has_value();
}

// Opens the document an import loads into. True also means that the frame has an active document,
// which ImportKestrixResults relies on when it dereferences GetActiveDocument. On false the user
// has been told, and the previous document is closed already.
bool CImportCommands::OpenImportDocument(const std::string& path) {
    if (documents_.OpenDocumentFile(path) == nullptr) {
        return false;
    }
    if (frame_.GetActiveDocument() == nullptr) {
        messages_.ShowMessage(&frame_, kNoActiveDocument);
        return false;
    }
    return true;
}

// A cancelled choice and an empty one both give no value. The owner is passed in because the
// Kestrix dialog asks for files on its own behalf, not the main frame's.
std::optional<std::string> CImportCommands::ChooseOneFile(QWidget* owner,
                                                          const CFileRequest& request) {
    const auto paths = files_.ChooseOpenFiles(owner, request);
    if (!paths || paths->empty()) {
        return std::nullopt;
    }
    return paths->front();
}

void CImportCommands::OnOpenList() {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    const auto path = ChooseOneFile(&frame_, {kOpenListTitle, "txt", kOpenFilter, false});
    if (path) {
        OpenListFile(*path);
    }
}

void CImportCommands::OpenListFile(const std::string& path) {
    // Cleared here as well as in OnOpenList, because RunImport comes straight to this function.
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    if (RefuseBinaryInput({path}) || !OpenImportDocument(path)) {
        return;
    }
    if (Report(Import({path},
                      [&path](CImporter& importer) { return importer.ImportListFile(path); }))) {
        Remember(CImportRecord::Of(CImportRecord::Kind::kList, {path}));
    }
}

void CImportCommands::OnOpenGeneSets() {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    const auto path = ChooseOneFile(&frame_, {kOpenGeneSetsTitle, "gmt", kGeneSetsFilter, false});
    if (path) {
        OpenGeneSetFile(*path);
    }
}

void CImportCommands::OpenGeneSetFile(const std::string& path) {
    OpenGeneSetFiles({path});
}

void CImportCommands::OpenGeneSetFiles(const std::vector<std::string>& paths) {
    // The collection is read before a document is opened, so an unreadable or empty one leaves the
    // current document open.
    const auto collection = ReadGeneSets(paths);
    if (!collection) {
        return;
    }
    if (collection->sets.empty()) {
        messages_.ShowMessage(
            &frame_, FewNames(paths) + (paths.size() == 1 ? " holds" : " hold") + " no gene set.");
        return;
    }
    // Starts with every set picked, so three sets give 0, 1, 2. This stands unless the picker
    // replaces it.
    std::vector<int> picked(collection->sets.size());
    for (std::size_t i = 0; i < picked.size(); ++i)
        picked[i] = static_cast<int>(i);
    // Exactly kMaxSets sets still load whole; one more needs a choice. PickGeneSets takes paths,
    // so the files are read a second time there.
    if (collection->sets.size() > static_cast<std::size_t>(kMaxSets) && unattended_) {
        // No one to pick: the first 128 in file order, as tavrin-cli --gmt takes them.
        PickGeneSets(paths, CGeneSetFilter{});
        return;
    }
    if (collection->sets.size() > static_cast<std::size_t>(kMaxSets)) {
        CGeneSetPickerDlg picker(*collection, kMaxSets, &frame_);
        picker.SetBeep([this] { messages_.Beep(); });
        if (runDialog_(picker) != QDialog::Accepted) {
            return;
        }
        // The picker may return an empty list; LoadGeneSets then does nothing.
        picked = picker.PickedIndices();
    }
    LoadGeneSets(paths, *collection, picked);
}

// Loads the sets a filter matches, at most kMaxSets of them, without asking the user to choose. It
// serves the command line and unattended runs; the picker dialog is used only by OpenGeneSetFiles.
void CImportCommands::PickGeneSets(const std::vector<std::string>& paths,
                                   const CGeneSetFilter& filter) {
    const auto collection = ReadGeneSets(paths);
    if (!collection) {
        return;
    }
    const CGeneSetPick pick = collection->Pick(filter, kMaxSets);
    if (pick.indices.empty()) {
        messages_.ShowMessage(&frame_, "No gene set matches the pick.");
        return;
    }
    // Told before the load starts, so this appears even when the import is refused afterwards.
    if (pick.leftOut > 0) {
        messages_.ShowInformation(&frame_, std::to_string(pick.leftOut) +
                                               " matching sets are left out; only the first " +
                                               std::to_string(kMaxSets) + " are loaded.");
    }
    LoadGeneSets(paths, *collection, pick.indices);
}

std::optional<CGeneSetCollection> CImportCommands::ReadGeneSets(
    const std::vector<std::string>& paths) {
    // Both ways to gene sets, by files and by record, read through here, so the mode is cleared
    // for each of them, even if the read then fails.
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    if (RefuseBinaryInput(paths)) {
        return std::nullopt;
    }
    std::string failed;
    std::string error;
    auto collection = CGeneSetCollection::ReadAll(paths, failed, &error);
    if (!collection) {
        // A reader that gives no reason leaves error empty, and the general text stands in for it.
        messages_.ShowMessage(&frame_, error.empty() ? std::string(kCannotOpenFile) : error);
    }
    return collection;
}

// Loads the picked sets into a new document. The numbers in picked index collection.sets without a
// range check, so they must come from this same collection.
void CImportCommands::LoadGeneSets(const std::vector<std::string>& paths,
                                   const CGeneSetCollection& collection,
                                   const std::vector<int>& picked) {
    // An empty pick returns before the current document is closed.
    if (picked.empty() || !OpenImportDocument(paths.front())) {
        return;
    }
    if (!Report(Import(paths, [&](CImporter& importer) {
            return importer.ImportGeneSets(collection, picked);
        }))) {
        return;
    }
    CImportRecord record = CImportRecord::Of(CImportRecord::Kind::kGeneSets, paths);
    // The record keeps names, not positions, so RunImport can find the sets again after the file's
    // order has changed. Picking 0 and 2 from sets A, B, C stores "A" and "C".
    for (const int index : picked)
        record.pickedSets.push_back(collection.sets[static_cast<std::size_t>(index)].name);
    Remember(std::move(record));
}

void CImportCommands::OpenDroppedFiles(const std::vector<std::string>& paths) {
    // Read as a set file, a collection would become one set of its names.
    const bool allCollections =
        !paths.empty() && std::all_of(paths.begin(), paths.end(), [](const std::string& path) {
            return CGeneSetCollection::IsCollectionPath(path);
        });
    if (allCollections) {
        OpenGeneSetFiles(paths);
    } else {
        OpenSetFiles(paths);
    }
}

void CImportCommands::OnImportKestrix() {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    CImportResultsDlg dialog(&frame_, [this](QWidget* owner, const COpenFileRequest& request) {
        // Translates between the dialog's Qt strings and the chooser's standard ones. A cancelled
        // choice goes back to the dialog as an empty path.
        const CFileRequest asked{request.title.toStdString(), request.defaultSuffix.toStdString(),
                                 WindowsFilterOf(request.filter), false};
        return QString::fromStdString(ChooseOneFile(owner, asked).value_or(std::string()));
    });
    // Refused characters beep through the message service like every other beep.
    for (CNumericEdit* edit : dialog.findChildren<CNumericEdit*>()) {
        edit->SetBeep([this] { messages_.Beep(); });
    }
    if (runDialog_(dialog) != QDialog::Accepted) {
        return;
    }
    // The dialog object outlives its run, so its fields can still be read here after it has
    // closed.
    ImportKestrixResults(dialog.summaryPath, dialog.genePath, dialog.minGenes, dialog.maxPValue);
}

void CImportCommands::ImportKestrixResults(const std::string& summaryPath,
                                           const std::string& genePath, int minGenes,
                                           double maxPValue) {
    workspace_.clusterComparisonMode = ComparisonMode::kNone;
    // An empty summary path fails here too, with the message of an unreadable file.
    if (RefuseBinaryInput({summaryPath, genePath}) || !OpenImportDocument(summaryPath)) {
        return;
    }
    if (!Report(Import({summaryPath, genePath}, [&](CImporter& importer) {
            // The active document is the one just opened; OpenImportDocument has checked that it
            // is not null. Its kestrix member is handed to the importer, so these results belong
            // to this document.
            return importer.ImportKestrix(frame_.GetActiveDocument()->kestrix, summaryPath,
                                          genePath, minGenes, maxPValue);
        }))) {
        return;
    }
    CImportRecord record =
        CImportRecord::Of(CImportRecord::Kind::kKestrix, {summaryPath, genePath});
    // Both limits go into the record so that RunImport can repeat the import with the same ones.
    record.minGenes = minGenes;
    record.maxPValue = maxPValue;
    Remember(std::move(record));
}

// The last step of a successful import; it must run after the new sets are in the workspace,
// because the attributes are joined to the elements loaded at that moment.
void CImportCommands::Remember(CImportRecord record) {
    // Loaded attribute tables stay and join the new elements.
    if (!workspace_.attributes.Empty()) {
        workspace_.attributes.Rebind(DistinctLoadedElements(workspace_.collection));
        frame_.AttributesChanged();
    }
    // The paths are copied before the record is moved away in the next statement.
    workspace_.setFiles = record.paths;
    recent_.Remember(std::move(record));
}

void CImportCommands::OnCompareClusterings() {
    const auto first =
        ChooseOneFile(&frame_, {kFirstClusteringTitle, "txt", kFirstClusteringFilter, false});
    // The first file is checked and its document opened before the second is asked for, so a bad
    // first file ends the command at once. Unlike the other imports, this one does not reset the
    // comparison mode here.
    if (!first || !BeginClusteringComparison(*first)) {
        return;
    }
    // Cancelled here, the previous sets and mode stay, behind the hidden overview.
    const auto second =
        ChooseOneFile(&frame_, {kSecondClusteringTitle, "txt", kSecondClusteringFilter, false});
    if (second) {
        FinishClusteringComparison(*first, *second);
    }
}

// First half of a comparison: opens the document, titled after the first file, and prepares the
// window. FinishClusteringComparison may follow only when this returns true.
bool CImportCommands::BeginClusteringComparison(const std::string& firstPath) {
    if (RefuseBinaryInput({firstPath}) || !OpenImportDocument(firstPath)) {
        return false;
    }
    // The window's start step is run by hand because no importer exists until the second file is
    // known.
    CWindowImportSteps(frame_).StartOfImport();
    return true;
}

// Second half of a comparison, for the document that BeginClusteringComparison opened with the
// same first path. It opens none itself and checks only the second file, as the first has passed
// already.
void CImportCommands::FinishClusteringComparison(const std::string& firstPath,
                                                 const std::string& secondPath) {
    // Refused here, the comparison stops as when its second dialog is cancelled.
    if (RefuseBinaryInput({secondPath})) {
        return;
    }
    if (Report(Import({firstPath, secondPath}, [&](CImporter& importer) {
            return importer.ImportClusterings(firstPath, secondPath);
        }))) {
        Remember(CImportRecord::Of(CImportRecord::Kind::kClusterings, {firstPath, secondPath}));
    }
}

// Starts the import the command line asks for. Inputs with a fixed set of paths become records and
// go through RunImport, so they behave as a repeated import does; gene sets are called directly
// because their filter has no place in a record.
void CImportCommands::RunCommandLine(const CAppCommandLine& commandLine) {
    using Input = CAppCommandLine::Input;
    using Kind = CImportRecord::Kind;
    const std::vector<std::string>& files = commandLine.inputFiles;
    switch (commandLine.input) {
        case Input::kNone:
            // A bare --open is set but empty and imports nothing.
            if (commandLine.filesToOpen && !commandLine.filesToOpen->empty()) {
                OpenDroppedFiles(*commandLine.filesToOpen);
            }
            break;
        case Input::kSets:
            RunImport(CImportRecord::Of(Kind::kSetFiles, files));
            break;
        case Input::kList:
            RunImport(CImportRecord::Of(Kind::kList, files));
            break;
        case Input::kKestrix: {
            CImportRecord record = CImportRecord::Of(Kind::kKestrix, files);
            record.minGenes = commandLine.minGenes;
            record.maxPValue = commandLine.maxPValue;
            RunImport(record);
            break;
        }
        case Input::kClusters:
            RunImport(CImportRecord::Of(Kind::kClusterings, files));
            break;
        case Input::kGeneSets:
            // One file without a filter may bring up the picker when it holds too many sets.
            // Several files or a given filter go to PickGeneSets, which takes the first matches
            // without asking.
            if (files.size() == 1 && !commandLine.geneSetFilterGiven) {
                OpenGeneSetFile(files.front());
            } else {
                PickGeneSets(files, commandLine.geneSetFilter);
            }
            break;
        case Input::kSession:
            // A session is more than its import; the session commands open it.
            break;
    }
}

// Repeats an import from its record. The paths must be in the order the record was made with: the
// summary before the gene file, the first clustering before the second. A record with too few
// paths throws out_of_range from at().
void CImportCommands::RunImport(const CImportRecord& record) {
    using Kind = CImportRecord::Kind;
    const std::vector<std::string>& paths = record.paths;
    switch (record.kind) {
        case Kind::kSetFiles:
            OpenSetFiles(paths);
            break;
        case Kind::kList:
            OpenListFile(paths.at(0));
            break;
        case Kind::kKestrix:
            ImportKestrixResults(paths.at(0), paths.at(1), record.minGenes, record.maxPValue);
            break;
        case Kind::kClusterings:
            // The second half runs only if the first opened its document, the same rule
            // OnCompareClusterings follows.
            if (BeginClusteringComparison(paths.at(0))) {
                FinishClusteringComparison(paths.at(0), paths.at(1));
            }
            break;
        case Kind::kGeneSets: {
            const auto collection = ReadGeneSets(paths);
            if (!collection) {
                return;
            }
            std::vector<std::string> missing;
            // Stored names that the files no longer hold are collected in missing, and the pick
            // keeps the ones found.
            const CGeneSetPick pick = collection->PickNames(record.pickedSets, missing);
            if (!missing.empty()) {
                messages_.ShowInformation(&frame_, paths.at(0) + " no longer holds the sets " +
                                                       FewNames(missing) +
                                                       "; the others are loaded.");
            }
            // LoadGeneSets makes a new record from the sets it loads, so names reported missing
            // are not carried into it.
            LoadGeneSets(paths, *collection, pick.indices);
            break;
        }
    }
}
