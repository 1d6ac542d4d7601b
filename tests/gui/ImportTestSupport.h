#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "app/CommandIds.h"
#include "frames/MainFrame.h"
#include "frames/TabWnd.h"
#include "gui/GuiTestSupport.h"

// Stands in for a control panel: offers the operations the import steps call by name and
// records them as short words.
class CRecordingPanel : public QWidget {
    Q_OBJECT

public:
    Q_INVOKABLE void EnableControls(bool enable) { Record(enable); }
    Q_INVOKABLE void EnableRanking(bool enable) { Record(enable); }
    Q_INVOKABLE void RefreshSetList() { calls.push_back("refresh"); }
    Q_INVOKABLE void RecomputeRanking() { calls.push_back("recompute"); }

    bool controlsEnabled = true;
    std::vector<std::string> calls;

private:
    void Record(bool enable) {
        controlsEnabled = enable;
        calls.push_back(enable ? "enable" : "disable");
    }
};

// A started application whose bars hold recording panels, with helpers to run commands
// and read what they left.
class ImportTest : public GuiTest {
protected:
    void StartWithPanels();
    // Runs the command with the given answers queued for its file dialogs.
    void Run(int commandId, const std::vector<std::string>& answers = {});
    CTabWnd& Tabs() const { return Frame().GetTreemapFrame()->GetTabWnd(); }
    std::vector<std::string> SetNames() const;
    std::vector<std::string> TabTitles() const;
    // Loads two set files with the Open command, as the data a failed import must keep.
    std::vector<std::string> LoadTwoSets();
    // Where an import stopped after its start-of-import steps: the overview hidden and
    // both panels disabled.
    void ExpectStoppedWithPanelsDisabled() const;

    CRecordingPanel* selection = nullptr;
    CRecordingPanel* ranking = nullptr;
};
