#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>

#include "core/matrix/SetOrderings.h"
#include "core/model/Session.h"
#include "core/model/Workspace.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/support/PanelsFixture.h"

namespace {

// Counts the rankings the ranking panel shows: each one makes the strip's diagrams anew,
// so the diagrams made since the start, over the diagrams on show, is their number.
class CRankingCounter : public QObject {
public:
    explicit CRankingCounter(QWidget& canvas) : canvas_(canvas) { canvas.installEventFilter(this); }
    void Restart() { made_ = 0; }
    // Fails unless the last ranking shows diagrams, without which nothing can be counted.
    int Rankings() const {
        const auto shown = canvas_.findChildren<CDiagramView*>(Qt::FindDirectChildrenOnly).size();
        EXPECT_GT(shown, 0);
        return shown == 0 ? -1 : made_ / static_cast<int>(shown);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            ++made_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& canvas_;
    int made_ = 0;
};

}  // namespace

class SetChangeFollowUpTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // The ranking covers the ticked sets only, so that ticks re-rank too.
        Control<QCheckBox>(Ranking(), CRFFFormView::kVisibleOnlyCheck)->setChecked(true);
        CDiagramView* first = Ranking().Strip()->findChild<CDiagramView*>("rankedDiagram0");
        ASSERT_NE(first, nullptr);
        rankings.emplace(*first->parentWidget());
    }

    std::vector<bool> Ticks() const {
        std::vector<bool> ticks;
        for (int row = 0; row < Selection().SetList()->topLevelItemCount(); ++row) {
            ticks.push_back(Selection().SetList()->topLevelItem(row)->checkState(0) == Qt::Checked);
        }
        return ticks;
    }

    std::optional<CRankingCounter> rankings;
};

// Each kind of change is made on the model, as any caller would make it, and reaches the
// views and both panels exactly once through the collection's announcement: the document's
// views by their hint, the set list by being filled anew or showing the ticks, the ranking
// by ranking anew. Ticks of many sets in one change, and a header sort that ticks the rows
// it moved, are followed once, not once per set.
TEST_F(SetChangeFollowUpTest, EveryKindOfChangeReachesTheWindowsOnceThroughItsAnnouncement) {
    CSetCollection& collection = workspace.collection;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> change;
        std::optional<std::vector<UpdateHint>> hints;  // none: the change made a new document
        int listRefills;
        int rankings;
        std::function<void()> expectShown;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"a tick",
         none,
         [&] { collection.HideSet(4); },
         {{UpdateHint::kVisibilityChanged}},
         0,
         1,
         [&] {
             EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, true, false, true}));
         }},
        {"tick all",
         [&] {
             collection.HideSet(1);
             collection.HideSet(2);
         },
         [&] { collection.ShowAllSets(); },
         {{UpdateHint::kVisibilityChanged}},
         0,
         1,
         [&] { EXPECT_EQ(Ticks(), std::vector<bool>(6, true)); }},
        {"ticks of many sets in one change",
         none,
         [&] {
             const CCollectionChange change(collection);
             for (int k = 0; k < 3; ++k) {
                 collection.HideSet(k);
             }
         },
         {{UpdateHint::kVisibilityChanged}},
         0,
         1,
         [&] {
             EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, true, true, true}));
         }},
        {"a filter",
         none,
         [&] { collection.ApplyFilter(2, -1, FilterMode::Hide); },
         {{UpdateHint::kFilterChanged}},
         0,
         0,
         [&] {
             EXPECT_EQ(Selection().Slider()->value(), 2);
             EXPECT_EQ(
                 Control<QLineEdit>(Selection(), CSetSelectionFormView::kThresholdEdit)->text(),
                 "2");
         }},
        {"a reordering",
         none,
         [&] { SortSetsByCardinality(collection); },
         {{UpdateHint::kReordered}},
         1,
         1,
         [&] {
             EXPECT_EQ(SetListColumn(1),
                       (std::vector<std::string>{"12", "10", "9", "4", "3", "2"}));
         }},
        {"a header sort over ticked and unticked rows",
         [&] {
             for (int k = 0; k < collection.GetCount(); ++k) {
                 if (collection.GetSet(k)->name == "Beta") {
                     collection.HideSet(k);
                 }
             }
         },
         [&] { ClickHeader(*Selection().SetList(), 0); },
         {{UpdateHint::kReordered}},
         0,
         1,
         [&] {
             EXPECT_EQ(SetListColumn(0), (std::vector<std::string>{"alpha", "Beta", "delta", "eps",
                                                                   "gamma", "zeta"}));
             EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, true, true, true}));
             EXPECT_FALSE(collection.IsVisible(1));
         }},
        {"a session applied",
         none,
         [&] {
             CSession session;
             for (const char* name : {"zeta", "eps", "gamma", "alpha", "Beta", "delta"}) {
                 session.sets.push_back({name, "", std::string(name) != "eps"});
             }
             session.elementShape = workspace.GetElementShape();
             EXPECT_TRUE(ApplySession(workspace, session).empty());
         },
         {{UpdateHint::kReordered}},
         1,
         1,
         [&] {
             EXPECT_EQ(SetListColumn(0), (std::vector<std::string>{"zeta", "eps", "gamma", "alpha",
                                                                   "Beta", "delta"}));
             EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, true, true, true}));
         }},
        {"an import", none,
         [&] {
             app->Imports().OpenSetFiles({temp.Write("one.txt", "g1\ng2\n"),
                                          temp.Write("two.txt", "g2\ng3\n"),
                                          temp.Write("three.txt", "g1\ng3\n")});
         },
         std::nullopt, 1, 1,
         [&] {
             EXPECT_EQ(SetListColumn(0), (std::vector<std::string>{"one", "two", "three"}));
         }},
    };
    QSignalSpy refills(Selection().SetList()->model(), &QAbstractItemModel::modelReset);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        collection.ShowAllSets();
        c.prepare();
        ProcessEvents();
        recorder.hints.clear();
        refills.clear();
        rankings->Restart();

        c.change();
        if (c.hints) {
            EXPECT_EQ(recorder.hints, *c.hints);
        }
        EXPECT_EQ(refills.count(), c.listRefills);
        EXPECT_EQ(rankings->Rankings(), c.rankings);
        c.expectShown();
    }
}
