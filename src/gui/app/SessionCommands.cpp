/*
 * Writes the current state to a session file and rebuilds it from one. Saving joins the recorded
 * import, the workspace's state and the settings held by the frame's panels, so an import must
 * have run before. Opening goes through fixed stages: check the input files, run the import again,
 * clear the attributes it brought, add the listed sets, apply the saved state to the workspace and
 * only then adjust the panels. Sets are loaded anew from their inputs, except the listed ones,
 * whose elements the session carries itself; names that no longer match are reported.
 */
#include "gui/app/SessionCommands.h"

#include <algorithm>
#include <filesystem>

#include "core/model/Session.h"
#include "core/model/Set.h"
#include "core/model/Workspace.h"
#include "gui/app/ImportCommands.h"
#include "gui/app/ImportMessages.h"
#include "gui/app/RecentImports.h"
#include "gui/app/TavrinDoc.h"
#include "gui/frames/MainFrame.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/SessionFile.h"

namespace {
constexpr const char* kSessionFilter = "Tavrin Sessions (*.tavrin)|*.tavrin|All Files (*.*)|*.*||";
constexpr const char* kNothingToSave = "There is no session to save: load some sets first.";
}  // namespace

CSessionCommands::CSessionCommands(CWorkspace& workspace, CMainFrame& frame, CFileChooser& files,
                                   CMessageService& messages, CRecentImports& recent,
                                   CImportCommands& imports)
    : workspace_(workspace),
      frame_(frame),
      files_(files),
      messages_(messages),
      recent_(recent),
      imports_(imports) {}

void CSessionCommands::OnSaveSession() {
    if (!recent_.Last()) {
        messages_.ShowMessage(&frame_, kNothingToSave);
        return;
    }
    // Named after the first input, as the document is.
    const std::string proposedName =
        recent_.Last()->paths.empty()
            ? std::string()
            : std::filesystem::path(recent_.Last()->paths.front()).stem().string();
    // A first input of /data/run.a.txt proposes "run.a", since stem() drops only the last
    // extension; a record without paths proposes an empty name.
    const auto path = files_.ChooseSaveFile(
        &frame_, {"Save Session", "tavrin", kSessionFilter, false, proposedName});
    if (path) {
        SaveSession(*path);
    }
}

bool CSessionCommands::SaveSession(const std::string& path) {
    // Checked here as well as in OnSaveSession, because this part can be called without the
    // dialog; *recent_.Last() below needs a record.
    if (!recent_.Last()) {
        messages_.ShowMessage(&frame_, kNothingToSave);
        return false;
    }
    // CaptureSession sees only the workspace and the record; what the ranking, enrichment and
    // selection parts hold is added by the lines that follow.
    CSession session = CaptureSession(workspace_, *recent_.Last());
    session.ranking = frame_.GetRankingPanel()->Settings();
    session.enrichment = frame_.Enrichment().LastSettings();
    session.listedSets = frame_.Enrichment().AddedSets();
    const CSetSelectionFormView* selection = frame_.GetSelectionPanel();
    session.diagramKind = selection->GetDiagramKind();
    for (const int set : selection->DiagramSets()) {
        // The diagram is saved by set names, not positions, as positions may differ after the next
        // load. A position without a set is skipped, so fewer names than positions can be written.
        if (const CSet* diagramSet = workspace_.collection.GetSet(set)) {
            session.diagramSets.push_back(diagramSet->name);
        }
    }
    std::string error;
    if (!WriteSessionFile(path, session, error)) {
        messages_.ShowMessage(&frame_, error);
        return false;
    }
    return true;
}

void CSessionCommands::OnOpenSession() {
    const auto paths = files_.ChooseOpenFiles(&frame_, {"Open Session", "tavrin", kSessionFilter});
    if (paths && !paths->empty()) {
        OpenSession(paths->front());
    }
}

bool CSessionCommands::OpenSession(const std::string& path) {
    std::string error;
    auto session = ReadSessionFile(path, error);
    if (!session) {
        messages_.ShowMessage(&frame_, error);
        return false;
    }
    CImportRecord& record = session->import;
    const std::vector<std::string> gone = UnreadableInputs(record);
    if (!gone.empty()) {
        // Only an import of set files can go on with part of its inputs: with one of three files
        // gone the other two are loaded, with all three gone nothing is. For the other kinds a
        // single missing file stops the session.
        const bool someLeft =
            record.kind == CImportRecord::Kind::kSetFiles && gone.size() < record.paths.size();
        const std::string text =
            "The session's input files " + FewNames(gone) + " are missing or cannot be read; " +
            (someLeft ? "the session is loaded without them." : "the session cannot be loaded.");
        if (someLeft) {
            messages_.ShowInformation(&frame_, text);
        } else {
            messages_.ShowMessage(&frame_, text);
        }
        if (!someLeft) {
            return false;
        }
        // The record is a reference into the session, so the shortened list is also what the
        // session holds from here on.
        std::erase_if(record.paths, [&gone](const std::string& p) {
            return std::find(gone.begin(), gone.end(), p) != gone.end();
        });
    }
    // Emptying the last import first makes the test after RunImport meaningful: a record found
    // there can only come from this run, not from the sets loaded before. When the import fails,
    // Save Session therefore stays disabled.
    recent_.Forget();
    imports_.RunImport(record);
    if (!recent_.Last() || workspace_.collection.GetCount() == 0) {
        return false;
    }
    // The session's attribute tables and queries take the place of those loaded before,
    // rather than adding a second copy of each.
    workspace_.attributes.Clear();
    workspace_.queryMarks.clear();
    workspace_.bandAttribute.clear();
    // The sets added from element lists come back before the order and ticks apply.
    for (const CSession::ListedSet& listed : session->listedSets) {
        // These are the sets SaveSession got from AddedSets; the import cannot bring them back, as
        // they are not part of its files.
        frame_.Enrichment().AddListedSet(listed.name, listed.elements);
    }
    frame_.Enrichment().SetLastSettings(session->enrichment);
    std::vector<std::string> missing;
    std::vector<std::string> attributeProblems;
    std::vector<std::string> missingInDiagram;
    {
        // The windows follow the sets in their session order once the attributes are in.
        const CCollectionChange change(workspace_.collection);
        missing = ApplySession(workspace_, *session);
        attributeProblems = ApplySessionAttributes(workspace_, *session);
        frame_.AttributesChanged();
        // A diagram of sets that are gone is named and left out, also of the next save.
        missingInDiagram = MissingDiagramSets(workspace_, *session);
    }
    // Has to come after the block above: the change object is destroyed at its end, and
    // ShowAppliedSession relies on the announcements having been made. The messages follow last,
    // and none of them turns the result into a failure.
    ShowAppliedSession(*session);
    if (!missing.empty()) {
        messages_.ShowInformation(&frame_, "The session's sets " + FewNames(missing) +
                                               " are no longer in its input; the others are "
                                               "shown as saved.");
    }
    if (!missingInDiagram.empty()) {
        messages_.ShowInformation(&frame_, "The session's diagram sets " +
                                               FewNames(missingInDiagram) +
                                               " are no longer in its input; the diagram is "
                                               "shown without them.");
    }
    for (const std::string& problem : attributeProblems) {
        messages_.ShowInformation(&frame_, AsSentence(problem));
    }
    return true;
}

void CSessionCommands::ShowAppliedSession(const CSession& session) {
    CTavrinDoc* document = frame_.GetActiveDocument();
    if (document == nullptr) {
        return;
    }
    // The order, the ticks and the shape came with their announcements.
    // The views' rebuild re-applied the column ordering, whose ties follow the order it
    // starts from: the saved order is put back, and the views lay the columns out afresh.
    RestoreColumnOrder(workspace_.matrix, session.columns);
    document->UpdateAllViews(UpdateHint::kFilterChanged);
    frame_.GetRankingPanel()->ApplySettings(session.ranking);
    CSetSelectionFormView* selection = frame_.GetSelectionPanel();
    // A threshold of 0 with the mode Hide leaves the panel as it is; a threshold of 0 with another
    // mode is still restored.
    if (session.filterThreshold > 0 || session.filterMode != FilterMode::Hide) {
        selection->RestoreFilter(session.filterThreshold, session.filterMode);
    }
    std::vector<int> diagram = SetPositionsByName(workspace_, session.diagramSets);
    // SetDiagramGroup takes three positions, with -1 for an unused one. Found sets move up: 4, -1,
    // 7 becomes 4, 7 and then 4, 7, -1, and an empty list becomes three times -1.
    std::erase(diagram, -1);
    diagram.resize(3, -1);
    selection->SetDiagramKind(session.diagramKind);
    selection->SetDiagramGroup(diagram[0], diagram[1], diagram[2]);
}
