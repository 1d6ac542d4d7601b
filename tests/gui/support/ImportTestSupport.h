#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/ranking/Ranking.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabWnd.h"
#include "gui/support/GuiTestSupport.h"

// What the two control panels show: which of their controls are enabled (in a fixed order of
// the panels' controls), the rows of the set list (name, checked) and the ranking.
struct PanelsState {
    std::vector<bool> selectionEnabled;
    std::vector<std::pair<std::string, bool>> setRows;
    std::vector<bool> rankingEnabled;
    std::vector<RankingRecord> records;
    friend bool operator==(const PanelsState&, const PanelsState&) = default;
};
void PrintTo(const PanelsState& state, std::ostream* out);

// A started application with helpers to run commands and read what they left in the
// document, the tabs and the panels.
class ImportTest : public GuiTest {
protected:
    // Starts the application and takes the panels' state as the one to compare with.
    void StartWithPanels();
    // Runs the command with the given answers queued for its file dialogs.
    void Run(Command command, const std::vector<std::string>& answers = {});
    CTabWnd& Tabs() const { return Frame().GetTreemapFrame()->GetTabWnd(); }
    std::vector<std::string> SetNames() const;
    std::vector<std::string> TabTitles() const;
    // Loads two set files with the Open command, as the data a failed import must keep,
    // and takes the panels' state after it as the one to compare with.
    std::vector<std::string> LoadTwoSets();

    PanelsState Panels() const;
    // A finished import: both panels enabled, the set list naming the loaded sets in
    // collection order, all checked, and the ranking panel holding a fresh ranking of them.
    void ExpectPanelsShowTheLoadedSets() const;
    // Where an import stopped after its start-of-import steps: the overview hidden and
    // both panels disabled, their list and ranking not refreshed.
    void ExpectStoppedWithPanelsDisabled() const;
    // A command that changed nothing: the panels as they were before it.
    void ExpectPanelsUnchanged() const;

    PanelsState panelsBefore;
};
