/*
 * Builds small CSetCollection objects in memory and checks what each call leaves behind: the sets
 * with their colours and membership counts, the visibility and group masks, and the hover
 * positions. Many tests work by position, since a set's index also selects its palette colour and
 * its bit in the masks. The later tests register listeners and compare the notices they receive
 * with the changes made. Several of those run a table of steps on one shared collection, so the
 * steps depend on their order.
 */
#include "core/model/SetCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// The order matters as much as the values, because the palette is compared position by position.
// The sixteen entries fill positions 0 to 15, and the drawn colours begin at 16.
const std::vector<COLORREF> kExpectedFixed = {
    Rgb(217, 130, 0), Rgb(89, 35, 254),   Rgb(106, 158, 52),  Rgb(0, 102, 102),
    Rgb(153, 44, 96), Rgb(100, 149, 237), Rgb(125, 11, 11),   Rgb(179, 149, 0),
    Rgb(0, 100, 0),   Rgb(139, 69, 19),   Rgb(0, 128, 0),     Rgb(123, 104, 238),
    Rgb(47, 79, 79),  Rgb(0, 191, 255),   Rgb(188, 143, 143), Rgb(205, 92, 92),
};

// Records the notices a collection sends. The two counters only ever grow, so tests compare a
// value taken before a step with the one after it. Filter calls are ignored here, but a filter
// change still shows up as a flag in the recorded changes.
class CountingListener : public CSetCollectionListener {
public:
    void OnVisibleSetsChanged() override { ++visibilityChanges; }
    void OnFilterChanged(int, FilterMode) override {}
    void OnSetsChanged(const CSetChanges& changes) override {
        // A notice about order, visibility or filter alone leaves this counter as it is, while the
        // list below keeps every notice.
        countChanges += changes.setCount ? 1 : 0;
        told.push_back(changes);
    }
    std::vector<CSetChanges> told;
    int visibilityChanges = 0;
    int countChanges = 0;
};

}  // namespace

TEST(SetCollection, PaletteHasFixedColoursThenOthers) {
    for (std::uint32_t seed : {0u, 1u, 12345u}) {
        CSetCollection collection(seed);
        EXPECT_EQ(collection.GetCount(), 0);
        for (std::size_t k = 0; k < kExpectedFixed.size(); ++k) {
            EXPECT_EQ(collection.palette[k], kExpectedFixed[k]) << k;
        }
        // A drawn colour equal to a fixed one would give two sets the same colour, so the whole
        // rest of the palette is looked up in this set.
        const std::set<COLORREF> fixed(kExpectedFixed.begin(), kExpectedFixed.end());
        for (std::size_t k = 16; k < collection.palette.size(); ++k) {
            EXPECT_EQ(fixed.count(collection.palette[k]), 0u) << k;
        }
    }
    // The same seed draws the same palette; the random part is not constant.
    EXPECT_EQ(CSetCollection(5).palette, CSetCollection(5).palette);
    // Both palettes share their first sixteen colours, so the difference has to come from the
    // drawn part.
    EXPECT_NE(CSetCollection(5).palette, CSetCollection(6).palette);
}

TEST(SetCollection, AddsUpTo128SetsWithPaletteColours) {
    CSetCollection collection(3);
    // An empty list is refused and takes no position, so the first set of the loop below still
    // gets index 0.
    EXPECT_FALSE(collection.AddSetFromList("empty", {}));
    EXPECT_EQ(collection.GetCount(), 0);
    for (int k = 0; k < kMaxSets; ++k) {
        // The assertion ends the test at the first refusal; otherwise GetSet(127) below could
        // return null and be dereferenced.
        ASSERT_TRUE(collection.AddSetFromList("s" + std::to_string(k), {"e" + std::to_string(k)}));
    }
    EXPECT_EQ(collection.GetSet(127)->color, collection.palette[127]);
    EXPECT_EQ(collection.GetSet(127)->index, 127u);
    EXPECT_FALSE(collection.AddSetFromList("one too many", {"x"}));
    // The label must not be kept when its set is refused, which the check for empty labels below
    // confirms.
    EXPECT_FALSE(collection.AddLabelledSet("one too many", {"x"}, "label"));
    // With room left, an unreadable path still adds an empty set and returns true, as the next
    // test shows. The false here therefore comes from the full collection and not from the missing
    // file.
    EXPECT_FALSE(collection.AddSetFromFile("/nonexistent"));
    EXPECT_EQ(collection.GetCount(), kMaxSets);
    EXPECT_TRUE(collection.labels.empty());
    EXPECT_EQ(collection.CountVisible(), kMaxSets);
}

TEST(SetCollection, UnreadableFileGivesEmptyUnnamedVisibleSet) {
    CSetCollection collection(1);
    EXPECT_TRUE(collection.AddSetFromFile("/nonexistent/folder/genes.txt"));
    ASSERT_EQ(collection.GetCount(), 1);
    EXPECT_EQ(collection.GetSet(0)->GetElementCount(), 0);
    EXPECT_EQ(collection.GetSet(0)->name, "");
    EXPECT_TRUE(collection.IsVisible(0));
}

TEST(SetCollection, GetSetAndVisibilityBounds) {
    CSetCollection collection(1);
    CountingListener listener;
    collection.AddListener(&listener);
    for (const char* name : {"a", "b", "c"}) {
        collection.AddSetFromList(name, {"x"});
    }
    EXPECT_EQ(collection.GetSet(-1), nullptr);
    EXPECT_EQ(collection.GetSet(3), nullptr);
    ASSERT_NE(collection.GetSet(2), nullptr);

    collection.HideSet(1);
    EXPECT_FALSE(collection.IsVisible(1));
    // Sets 0 and 2 are visible and set 1 is hidden at this point, so a stray show or hide of a
    // valid set would be noticed.
    const MembershipBits before = collection.visibleSets;
    const int notified = listener.visibilityChanges;
    // These are the nearest indices outside the valid range 0 to 2. Neither call may change the
    // mask or reach the listener.
    for (int k : {-1, 3}) {
        collection.HideSet(k);
        collection.ShowSet(k);
    }
    EXPECT_EQ(collection.visibleSets, before);
    EXPECT_EQ(listener.visibilityChanges, notified);

    collection.HideAllSets();
    EXPECT_EQ(collection.CountVisible(), 0);
    collection.ShowAllSets();
    EXPECT_EQ(collection.CountVisible(), 3);
    EXPECT_TRUE(collection.IsVisible(2));
    EXPECT_FALSE(collection.IsVisible(3));
    // Hiding and showing all sets add two notices in total; one notice per changed set would have
    // added five, two for hiding and three for showing.
    EXPECT_EQ(listener.visibilityChanges, notified + 2);
}

TEST(SetCollection, ResetEmptiesButKeepsPalette) {
    CSetCollection collection(9);
    // This is a copy, so the comparison after the reset is with the colours as they were before
    // it.
    const auto palette = collection.palette;
    collection.AddLabelledSet("a", {"x", "y"}, "run1");
    // The group mask and group sizes are filled by hand so that the reset has something to clear.
    collection.groupMask.Set(0);
    collection.SetGroupSizes({1, 1});
    collection.Reset();
    EXPECT_EQ(collection.GetCount(), 0);
    EXPECT_EQ(collection.CountVisible(), 0);
    EXPECT_TRUE(collection.groupMask.None());
    EXPECT_TRUE(collection.labels.empty());
    EXPECT_EQ(collection.GetGroupCount(), 0);
    EXPECT_EQ(collection.palette, palette);
    // Names of the emptied collection no longer count as shared.
    collection.AddSetFromList("b", {"x"});
    // A set counts itself, so an unshared element has count 1. The name "x" was also in the
    // emptied set "a"; a leftover entry for it would make this 2.
    EXPECT_EQ(collection.GetSet(0)->membershipCount[0], 1);
}

TEST(SetCollection, HighlightElementLooksTheNameUpInOtherSets) {
    CSetCollection collection(1);
    collection.AddSetFromList("a", {"p", "q", "q"});
    collection.AddSetFromList("b", {"q", "r"});
    collection.AddSetFromList("c", {"Q", "q"});
    collection.GetSet(0)->hoverIndex = 2;
    collection.HighlightElement(0, "q");
    EXPECT_EQ(collection.GetSet(0)->hoverIndex, 2);  // the hovered set is left alone
    EXPECT_EQ(collection.GetSet(1)->hoverIndex, 0);
    EXPECT_EQ(collection.GetSet(2)->hoverIndex, 1);  // byte-wise: "Q" is another name
    // A name that other sets lack clears their old hover to -1 instead of leaving it in place.
    collection.HighlightElement(1, "absent");
    EXPECT_EQ(collection.GetSet(0)->hoverIndex, -1);
    collection.GetSet(0)->hoverIndex = 1;
    collection.GetSet(1)->hoverIndex = 1;
    // An empty name clears the other sets in the same way, and again the hover of the set named in
    // the call stays.
    collection.HighlightElement(1, "");
    EXPECT_EQ(collection.GetSet(0)->hoverIndex, -1);
    EXPECT_EQ(collection.GetSet(1)->hoverIndex, 1);
    EXPECT_EQ(collection.ClearGroupHighlight(), 3);
}

TEST(SetCollection, HoverAtHighlightsTheElementUnderThePointerAndItsNamesakes) {
    CSetCollection collection(1);
    collection.AddSetFromList("a", {"p", "q"});
    collection.AddSetFromList("b", {"q", "r"});
    CSet& a = *collection.GetSet(0);
    CSet& b = *collection.GetSet(1);
    // Nothing is drawn in this test, so the cells are laid out by hand: two squares side by side,
    // 10 wide, for set a and none for set b.
    a.cellRects = {CRect{0, 0, 10, 10}, CRect{10, 0, 20, 10}};
    b.cellRects.clear();
    // The position of "q" is looked up, so the test holds whichever way the set orders its
    // elements.
    const int q = a.elements[0] == "q" ? 0 : 1;
    const CRect cell = a.cellRects[static_cast<std::size_t>(q)];
    EXPECT_EQ(collection.HoverAt(0, cell.left + 1, 5), q);
    EXPECT_EQ(a.hoverIndex, q);
    // The pointer was over set a only; b's hover was found through the shared name, and is checked
    // by name for the same reason.
    EXPECT_EQ(b.GetElement(b.hoverIndex), "q");
    EXPECT_EQ(collection.HoverAt(0, 50, 50), -1);  // off the grid
    EXPECT_EQ(a.hoverIndex, -1);
    EXPECT_EQ(b.hoverIndex, -1);

    collection.HoverAt(0, cell.left + 1, 5);
    // Index 1 is put in by hand so that b certainly has a hover of its own to lose.
    b.hoverIndex = 1;
    EXPECT_EQ(collection.HoverAt(1, 1, 1), -1);  // b has no grid: only its own hover goes
    EXPECT_EQ(b.hoverIndex, -1);
    EXPECT_EQ(a.hoverIndex, q);
}

TEST(SetCollection, HighlightGroupMarksItsSetsOnly) {
    CSetCollection collection(1);
    for (const char* name : {"a", "b", "c"}) {
        collection.AddSetFromList(name, {"x"});
    }
    MembershipBits group;
    group.Set(0);
    group.Set(2);
    collection.HighlightGroup(group);
    // The second group shares no set with the first, so sets 0 and 2 must lose their highlight
    // when it is applied.
    group.ClearAll();
    group.Set(1);
    group.Set(5);  // no such set
    collection.HighlightGroup(group);
    EXPECT_FALSE(collection.GetSet(0)->groupHighlight);
    EXPECT_TRUE(collection.GetSet(1)->groupHighlight);
    EXPECT_FALSE(collection.GetSet(2)->groupHighlight);
    // Bit 5 was asked for but has no set behind it, so the stored mask holds bit 1 alone.
    MembershipBits expected;
    expected.Set(1);
    EXPECT_TRUE(collection.groupMask == expected);
}

TEST(SetCollection, PermuteElementsMovesEveryArrayTogether) {
    CSetCollection collection(1);
    collection.AddSetFromList("a", {"x", "y", "z"});
    collection.AddSetFromList("b", {"z"});
    CSet& set = *collection.GetSet(0);
    // Entry p names the old position of the element that moves to p: position 0 takes old 2 ("z"),
    // 1 takes old 0 ("x") and 2 takes old 1 ("y"). The count 2 and the bit of set 1 must travel
    // with "z".
    set.PermuteElements({2, 0, 1});
    EXPECT_EQ(set.elements, (std::vector<std::string>{"z", "x", "y"}));
    EXPECT_EQ(set.membershipCount, (std::vector<std::uint8_t>{2, 1, 1}));
    EXPECT_TRUE(set.membership[0].Test(1));
    // A set added after the permutation still finds its namesakes.
    collection.AddSetFromList("c", {"y"});
    // "y" was at position 1 before the move and is at 2 now. A lookup still using old positions
    // would have raised the count of "x" instead.
    EXPECT_EQ(set.membershipCount, (std::vector<std::uint8_t>{2, 1, 2}));
    EXPECT_TRUE(set.membership[2].Test(2));
}

// Whatever depends on there being sets (the window's commands) hears of every change of
// the count, and of nothing else.
TEST(SetCollection, TellsEveryListenerWhenSetsComeOrGo) {
    CSetCollection collection(1);
    CountingListener first;
    CountingListener second;
    collection.AddListener(&first);
    collection.AddListener(&second);
    struct Step {
        const char* what;
        std::function<void()> change;
        // The number of notices with the set count flag that this step must cause.
        int told;
    };
    // The steps build on each other: two sets are added, swapped, cut to one and then reset, which
    // leaves nothing for the last reset to remove.
    const Step steps[] = {
        {"a set from a list", [&] { collection.AddSetFromList("a", {"x"}); }, 1},
        {"an empty list adds nothing", [&] { collection.AddSetFromList("e", {}); }, 0},
        {"a labelled set", [&] { collection.AddLabelledSet("b", {"y"}, "run"); }, 1},
        {"the same sets reseated",
         [&] {
             collection.ReseatSets({1, 0});
         },
         0},
        {"a set dropped by reseating", [&] { collection.ReseatSets({0}); }, 1},
        {"visibility is no count change", [&] { collection.HideAllSets(); }, 0},
        {"reset", [&] { collection.Reset(); }, 1},
        {"reset of nothing", [&] { collection.Reset(); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = first.countChanges;
        step.change();
        EXPECT_EQ(first.countChanges - before, step.told);
        // Both listeners were registered before the first step, so their totals must agree
        // throughout.
        EXPECT_EQ(second.countChanges, first.countChanges);
    }
    collection.RemoveListener(&second);
    collection.AddSetFromList("c", {"z"});
    // The set just added reached only the first listener, which is therefore one ahead.
    EXPECT_EQ(second.countChanges, first.countChanges - 1);
}

// What shows the sets hears of a whole change once, with every kind it saw, however many
// calls it took; the matrix, which regroups at each tick, still hears of every tick.
TEST(SetCollection, TellsEachWholeChangeOnceWithEveryKindItSaw) {
    CSetCollection collection(1);
    CountingListener listener;
    collection.AddListener(&listener);
    struct Step {
        const char* what;
        std::function<void()> change;
        // The complete list of notices expected, in order; an empty list means that the listener
        // must hear nothing.
        std::vector<CSetChanges> told;
        int ticksTold;  // single visibility calls the matrix hears of
    };
    // Flags not named in an entry are false, so an unexpected extra kind fails the comparison as
    // well. The first reset reports a fresh start but no count change, because the collection was
    // already empty.
    const Step steps[] = {
        {"a fresh start of nothing", [&] { collection.Reset(); }, {{.startedAfresh = true}}, 0},
        {"sets loaded in a batch",
         [&] {
             // The notice is held back until the batch goes out of scope, so three added sets give
             // one entry.
             const CMembershipBatch batch(collection);
             collection.AddSetFromList("a", {"x", "y"});
             collection.AddSetFromList("b", {"y"});
             collection.AddSetFromList("c", {"z"});
         },
         {{.setCount = true}},
         0},
        {"one tick", [&] { collection.HideSet(0); }, {{.visibility = true}}, 1},
        {"ticks row by row in one change",
         [&] {
             // Only set 0 was hidden before this step, yet each of the three ShowSet calls counts
             // as a tick. The combined notice follows when the change object is destroyed.
             const CCollectionChange change(collection);
             for (int k = 0; k < 3; ++k) {
                 collection.ShowSet(k);
             }
         },
         {{.visibility = true}},
         3},
        {"a sort with its ticks and a filter, nested",
         [&] {
             const CCollectionChange outer(collection);
             {
                 // The end of the inner change must not send a notice of its own; the order and
                 // visibility flags wait for the outer one, which adds the filter.
                 const CCollectionChange inner(collection);
                 collection.ReseatSets({2, 0, 1});
                 collection.HideSet(1);
             }
             collection.ApplyFilter(2, -1, FilterMode::Grey);
         },
         {{.order = true, .visibility = true, .filter = true}},
         1},
        {"a change of nothing", [&] { const CCollectionChange change(collection); }, {}, 0},
        {"an import's fresh start and its sets",
         [&] {
             const CCollectionChange change(collection);
             collection.Reset();
             collection.AddSetFromList("d", {"x"});
         },
         {{.startedAfresh = true, .setCount = true}},
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The list is emptied for each step, while the tick counter keeps running and is compared
        // by difference.
        listener.told.clear();
        const int ticksBefore = listener.visibilityChanges;
        step.change();
        EXPECT_EQ(listener.told, step.told);
        EXPECT_EQ(listener.visibilityChanges - ticksBefore, step.ticksTold);
    }
}

// Sets loaded in a batch are told once their masks are complete, so that the listener
// sees every shared element counted.
TEST(SetCollection, TellsABatchOnlyOnceItsMembershipsAreComplete) {
    CSetCollection collection(1);
    // Reads the first set from inside the notice, so the collection must hold at least one set
    // whenever it is told. Each notice overwrites the copy, leaving the counts seen by the last
    // one.
    struct MaskReader : CSetCollectionListener {
        CSetCollection* collection = nullptr;
        std::vector<std::uint8_t> countsOfFirstSet;
        void OnSetsChanged(const CSetChanges&) override {
            countsOfFirstSet = collection->GetSet(0)->membershipCount;
        }
    } reader;
    reader.collection = &collection;
    collection.AddListener(&reader);
    {
        // The inner block ends the batch, and so sends its notice, before the counts are checked.
        const CMembershipBatch batch(collection);
        collection.AddSetFromList("a", {"x", "y"});
        collection.AddSetFromList("b", {"y"});
    }
    // "x" is in the first set only and "y" is in both.
    EXPECT_EQ(reader.countsOfFirstSet, (std::vector<std::uint8_t>{1, 2}));
}

// A change cut short by an exception tells nothing while the stack unwinds (no listener
// runs from a destructor); what it changed is told with the next change.
TEST(SetCollection, AChangeCutShortByAnExceptionIsToldWithTheNextOne) {
    CSetCollection collection(1);
    collection.AddSetFromList("a", {"x"});
    collection.AddSetFromList("b", {"y"});
    // The listener joins after the sets are added, so its list starts empty.
    CountingListener listener;
    collection.AddListener(&listener);
    EXPECT_THROW(
        {
            const CCollectionChange change(collection);
            collection.ReseatSets({1, 0});
            throw std::runtime_error("cut short");
        },
        std::runtime_error);
    EXPECT_TRUE(listener.told.empty());
    collection.HideSet(0);
    // One notice carries both kinds: the order flag left from the interrupted change and the
    // visibility flag from HideSet.
    EXPECT_EQ(listener.told, (std::vector<CSetChanges>{{.order = true, .visibility = true}}));
}
