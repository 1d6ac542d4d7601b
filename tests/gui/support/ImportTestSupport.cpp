/*
 * Runs import commands with scripted answers and checks what they leave in the two control panels.
 * Panels() reads the widgets into a PanelsState, and the Expect methods compare such a snapshot
 * with the workspace, with fixed flags or with panelsBefore. That baseline is taken by
 * StartWithPanels or LoadTwoSets, so one of them has to come before the command whose effect is
 * compared with it. The order of the control lists below fixes the order of the flags in a
 * snapshot.
 */
#include "gui/support/ImportTestSupport.h"

#include <algorithm>

#include <QComboBox>

#include "gui/frames/TabFrameWnd.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"

namespace {
using Selection = CSetSelectionFormView;
using RankingPanel = CRFFFormView;

// The selection controls an import enables that stay enabled while the diagram list is
// empty, as a refresh leaves it.
const std::vector<const char*> kSelectionShown = {
    Selection::kHeading,        Selection::kCheckAll,      Selection::kUncheckAll,
    Selection::kSetList,        Selection::kAdd,           Selection::kSliderGroup,
    Selection::kSlider,         Selection::kThresholdEdit, Selection::kModeGroup,
    Selection::kFilterOutRadio, Selection::kGrayOutRadio,
};
// The ones that also depend on the diagram list.
const std::vector<const char*> kSelectionDiagram = {
    Selection::kDelete,   Selection::kClear,     Selection::kDiagramList,
    Selection::kFanRadio, Selection::kVennRadio, Selection::kDiagramView,
};
// No split is needed here, unlike the selection controls: after a finished import and after a
// stopped one, these are expected to share one state.
const std::vector<const char*> kRankingControls = {
    RankingPanel::kDomainLabel,    RankingPanel::kDomainCombo,  RankingPanel::kCriterionLabel,
    RankingPanel::kCriterionCombo, RankingPanel::kDiagramLabel, RankingPanel::kFanRadio,
    RankingPanel::kVennRadio,      RankingPanel::kStripFrame,   RankingPanel::kSaveButton,
    RankingPanel::kElementList,    RankingPanel::kStrip,
};

// Gives one flag per id, in the order of the ids. A control that is not found fails the test and
// counts as disabled, so the later flags keep their positions. isEnabled() is also false when a
// parent widget is disabled.
std::vector<bool> EnabledStates(const QWidget& panel, const std::vector<const char*>& ids) {
    std::vector<bool> enabled;
    for (const char* id : ids) {
        const auto* control = panel.findChild<QWidget*>(id);
        EXPECT_NE(control, nullptr) << id;
        enabled.push_back(control != nullptr && control->isEnabled());
    }
    return enabled;
}

// The first list is taken by value, so the shared constant passed in stays as it is while its copy
// grows.
std::vector<const char*> Concat(std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An empty list gives true for either value.
bool AllAre(const std::vector<bool>& states, bool value) {
    return std::all_of(states.begin(), states.end(), [value](bool s) { return s == value; });
}
}  // namespace

// googletest finds this overload by the argument's type and uses it in failure messages. A state
// might read "{selection enabled 110, rows +kept1 -kept2, ranking enabled 11, records}", where +
// marks a checked row.
void PrintTo(const PanelsState& state, std::ostream* out) {
    auto flags = [out](const std::vector<bool>& states) {
        for (bool s : states) {
            *out << (s ? '1' : '0');
        }
    };
    *out << "{selection enabled ";
    flags(state.selectionEnabled);
    *out << ", rows";
    for (const auto& [name, checked] : state.setRows) {
        *out << ' ' << (checked ? "+" : "-") << name;
    }
    *out << ", ranking enabled ";
    flags(state.rankingEnabled);
    *out << ", records";
    for (const RankingRecord& r : state.records) {
        *out << " (" << r.first << ' ' << r.second << ' ' << r.third << ": " << r.value << ')';
    }
    *out << '}';
}

void ImportTest::StartWithPanels() {
    Start();
    panelsBefore = Panels();
}

// Each string becomes the whole answer to one dialog, so two answers serve two dialogs in turn; a
// single dialog returning two files needs one entry with two paths, as LoadTwoSets queues. An
// assertion failing here ends Run but not the test that called it.
void ImportTest::Run(Command command, const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) {
        files.answers.push_back(std::vector<std::string>{answer});
    }
    ASSERT_TRUE(app->Actions().Run(app->Actions().*command));
    ProcessEvents();
}

std::vector<std::string> ImportTest::SetNames() const {
    std::vector<std::string> names;
    for (int k = 0; k < workspace.collection.GetCount(); ++k) {
        names.push_back(workspace.collection.GetSet(k)->name);
    }
    return names;
}

std::vector<std::string> ImportTest::TabTitles() const {
    std::vector<std::string> titles;
    for (int k = 0; k < Tabs().GetTabCount(); ++k) {
        titles.push_back(Tabs().GetTabTitle(k));
    }
    return titles;
}

// The two files share k2, so the sets overlap in one element. The names returned are the expected
// ones, not read back from the workspace.
std::vector<std::string> ImportTest::LoadTwoSets() {
    const std::vector<std::string> paths = {temp.Write("kept1.txt", "k1\nk2\n"),
                                            temp.Write("kept2.txt", "k2\nk3\n")};
    files.answers.push_back(paths);
    app->Actions().Run(app->Actions().fileOpen);
    ProcessEvents();
    panelsBefore = Panels();
    return {"kept1", "kept2"};
}

PanelsState ImportTest::Panels() const {
    const CSetSelectionFormView& selection = *Frame().GetSelectionPanel();
    const CRFFFormView& ranking = *Frame().GetRankingPanel();
    PanelsState state;
    // The controls independent of the diagram list come first; ExpectPanelsShowTheLoadedSets cuts
    // the flags at that boundary.
    state.selectionEnabled = EnabledStates(selection, Concat(kSelectionShown, kSelectionDiagram));
    const CReportListCtrl& list = *selection.SetList();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        state.setRows.emplace_back(item->text(0).toStdString(), item->checkState(0) == Qt::Checked);
    }
    state.rankingEnabled = EnabledStates(ranking, kRankingControls);
    state.records = ranking.Records();
    return state;
}

void ImportTest::ExpectPanelsShowTheLoadedSets() const {
    const PanelsState state = Panels();
    // Keeps the first 11 of the 17 flags. The other 6 depend on the diagram list, which may be
    // empty after a refresh, so they are left unchecked.
    const std::vector<bool> shown(
        state.selectionEnabled.begin(),
        state.selectionEnabled.begin() + static_cast<std::ptrdiff_t>(kSelectionShown.size()));
    EXPECT_TRUE(AllAre(shown, true)) << ::testing::PrintToString(state);
    std::vector<std::pair<std::string, bool>> rows;
    for (const std::string& name : SetNames()) {
        rows.emplace_back(name, true);
    }
    // Compares the order of the rows as well as their names and check marks.
    EXPECT_EQ(state.setRows, rows);

    EXPECT_TRUE(AllAre(state.rankingEnabled, true)) << ::testing::PrintToString(state);
    // A ranking of the loaded sets by the panel's current domain and criterion.
    const CRFFFormView& panel = *Frame().GetRankingPanel();
    const int domain = panel.findChild<QComboBox*>(CRFFFormView::kDomainCombo)->currentIndex();
    const int criterion =
        panel.findChild<QComboBox*>(CRFFFormView::kCriterionCombo)->currentIndex();
    // Computed anew from the collection, so that records left over from an earlier set of files
    // would not match.
    CRanking fresh(workspace.collection);
    // Domain 0 ranks pairs and any other index triples. With two sets loaded and triples chosen, 2
    // >= 3 is false and an empty ranking is accepted.
    const int setsPerRecord = domain == 0 ? 2 : 3;
    if (domain == 0) {
        fresh.RankPairs(criterion);
    } else {
        fresh.RankTriples(criterion);
    }
    EXPECT_EQ(state.records, fresh.Records());
    if (workspace.collection.GetCount() >= setsPerRecord) {
        EXPECT_FALSE(state.records.empty());
    }
}

void ImportTest::ExpectStoppedWithPanelsDisabled() const {
    // Asserted rather than expected, since the next line dereferences the frame.
    ASSERT_NE(Frame().GetTreemapFrame(), nullptr);
    EXPECT_FALSE(Frame().GetTreemapFrame()->isVisible());
    EXPECT_EQ(Frame().GetMatrixFrame(), nullptr);
    const PanelsState state = Panels();
    // Covers all 17 flags, including those of the diagram list.
    EXPECT_TRUE(AllAre(state.selectionEnabled, false)) << ::testing::PrintToString(state);
    EXPECT_TRUE(AllAre(state.rankingEnabled, false)) << ::testing::PrintToString(state);
    // Disabled panels must still hold their old contents, so rows and records are compared with
    // the baseline while the flags are not.
    EXPECT_EQ(state.setRows, panelsBefore.setRows);
    EXPECT_EQ(state.records, panelsBefore.records);
}

void ImportTest::ExpectPanelsUnchanged() const {
    EXPECT_EQ(Panels(), panelsBefore);
}
