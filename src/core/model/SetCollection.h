#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Color.h"
#include "core/model/ElementIndex.h"
#include "core/model/MembershipBits.h"
#include "core/model/Palette.h"
#include "core/model/Set.h"
#include "core/model/SetChanges.h"

// Told of the collection's changes. A dependent model (the permutation matrix) hears of
// every single change of the visible sets or of the filter at once, to regroup or re-filter
// its columns. What shows the sets (the windows' views and panels) hears of each whole
// change once, when it is complete: OnSetsChanged.
class CSetCollectionListener {
public:
    virtual ~CSetCollectionListener() = default;
    virtual void OnVisibleSetsChanged() {}
    virtual void OnFilterChanged(int /*threshold*/, FilterMode /*mode*/) {}
    virtual void OnSetsChanged(const CSetChanges& /*changes*/) {}
};

// The ordered collection of at most kMaxSets sets with their colour palette, the masks of
// visible sets and of the diagram's current group, and the source labels of compared
// clusterings. A set's position is its index and picks its palette colour.
class CSetCollection {
public:
    // Draws the palette (CPalette) from the seed.
    explicit CSetCollection(std::uint32_t paletteSeed);
    virtual ~CSetCollection();
    CSetCollection(const CSetCollection&) = delete;
    CSetCollection& operator=(const CSetCollection&) = delete;

    void Reset();
    // Draws the palette again from another seed and gives every set that had its
    // position's old colour the new one.
    void RedrawPalette(std::uint32_t seed);
    bool AddSetFromFile(const std::string& path);
    // AddSetFromFile for each path in turn, with the files' names already read (see
    // ReadSetFiles), the names interned on several threads. Entry i of the result tells
    // whether the set of paths[i] was added.
    std::vector<bool> AddSetsFromFiles(const std::vector<std::string>& paths,
                                       std::vector<std::optional<std::vector<std::string>>> names);

    // The sets of files loaded beside the collection, at the positions they take in an empty
    // one, with their own element index.
    struct CPreparedSets {
        std::vector<std::unique_ptr<CSet>> sets;
        CElementIndex index;
        std::vector<bool> added;  // as AddSetsFromFiles tells it
    };
    // The work of AddSetsFromFiles for a collection that starts afresh, done without touching
    // the sets: running out of memory on the way leaves the collection as it was.
    CPreparedSets PrepareSetsFromFiles(const std::vector<std::string>& paths,
                                       std::vector<std::optional<std::vector<std::string>>> names);
    // The work of AddSetFromList for each name and list in turn, for a collection that starts
    // afresh, done beside it as PrepareSetsFromFiles does: a list without elements or beyond
    // the collection's room makes no set.
    CPreparedSets PrepareSetsFromLists(const std::vector<const std::string*>& names,
                                       const std::vector<const std::vector<std::string>*>& lists);
    // Replaces every set by the prepared ones, all visible; allocates nothing but the helpers
    // of the memberships' completion.
    void TakePreparedSets(CPreparedSets prepared);
    bool AddSetFromList(const std::string& name, const std::vector<std::string>& elements);
    bool AddLabelledSet(const std::string& name, const std::vector<std::string>& elements,
                        const std::string& label);
    // The label of the set added last (the clustering it came from); the first one given
    // is also kept as firstLabel.
    void AppendLabel(const std::string& label);
    void DeleteAllSets();

    CSet* GetSet(int k) const;
    int GetCount() const { return static_cast<int>(sets_.size()); }

    void ShowSet(int k);
    void HideSet(int k);
    void ShowAllSets();
    void HideAllSets();
    int CountVisible() const { return visibleSets.Count(); }
    bool IsVisible(unsigned k) const { return visibleSets.Test(k); }

    // Filters or greys the elements held by fewer than threshold sets: in one set
    // (setIndex >= 0) with its own cell size, or in all sets (-1) with the smallest cell of
    // any set, which is then handed on to the listener.
    void ApplyFilter(int threshold, int setIndex, FilterMode mode);

    void HighlightElement(int setIndex, const std::string& elementName);
    // The pointer is at (x, y) over the tile of set setIndex: the element there (-1: none)
    // becomes the set's hovered one and its namesakes in the other sets are highlighted.
    // A set without grid cells only loses its hover. Returns the element.
    int HoverAt(int setIndex, int x, int y);
    int ClearGroupHighlight();
    // Highlights the sets of group (those that exist) as the diagram's group, and them only;
    // groupMask becomes the mask of those sets.
    void HighlightGroup(const MembershipBits& group);

    // Listeners are told in the order they were added; each must outlive the collection or
    // be removed first.
    void AddListener(CSetCollectionListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(CSetCollectionListener* listener) { std::erase(listeners_, listener); }

    // A change that takes many calls (an import, a session, a sort that reseats the sets
    // and then ticks them row by row) is bracketed, so that OnSetsChanged tells it once,
    // when the outermost bracket closes, with every kind it saw. Outside a bracket each
    // call is a change of its own. Nothing is told for a bracket that changed nothing. A
    // bracket closed while an exception unwinds the stack tells nothing then, so that no
    // listener runs (and may throw) from a destructor: its kinds are told with the next
    // change.
    void BeginChange();
    void EndChange(bool unwinding = false);

    // While a batch is open, adds only mark the new set's own masks; closing the batch
    // completes every set's masks in one pass over all elements. Loading many sets at
    // once this way costs time linear in the number of elements.
    void BeginMembershipBatch();
    void EndMembershipBatch(bool unwinding = false);

    // Rebuilds the set array in a new order: entry p of newOrder is the old position of
    // the set that becomes set p. Each set is filled afresh with its name and elements,
    // index p and palette entry p (or colours[p] when colours are given); its visibility
    // and label move with it. Old positions left out of newOrder are dropped.
    void ReseatSets(const std::vector<int>& newOrder, const std::vector<COLORREF>& colours = {});

    // The spanning-tree order of the sets that the last such ordering kept; empty until one
    // ran. Reset leaves it.
    const std::vector<int>& GetSetOrder() const { return setOrder_; }
    void SetSetOrder(std::vector<int> order) { setOrder_ = std::move(order); }
    // The concordance groups of compared clusterings, as consecutive runs of sets: the size
    // of each run, in set order. Reset empties them.
    int GetGroupCount() const { return static_cast<int>(groupSizes_.size()); }
    const std::vector<int>& GetGroupSizes() const { return groupSizes_; }
    void SetGroupSizes(std::vector<int> sizes) { groupSizes_ = std::move(sizes); }

    CPalette palette;
    MembershipBits groupMask;
    MembershipBits visibleSets;
    std::vector<std::string> labels;
    // The first label received since the last Reset; labels move with their sets when
    // the sets are reordered, this one stays.
    std::string firstLabel;

private:
    bool HasRoom() const { return GetCount() < kMaxSets; }
    CSet& AppendEmptySet();
    void UpdateMemberships(CSet& added);
    void MarkMemberships(CSet& added);
    void CompleteAllMemberships();
    void NotifyVisibleSetsChanged();
    // Adds the kinds to the open change, or tells them at once outside a bracket.
    void Changed(const CSetChanges& kinds);

    std::vector<std::unique_ptr<CSet>> sets_;
    CElementIndex elementIndex_;
    int batchDepth_ = 0;
    int changeDepth_ = 0;
    CSetChanges openChange_;
    std::vector<CSetCollectionListener*> listeners_;
    std::vector<int> setOrder_;
    std::vector<int> groupSizes_;
};

// RAII form of BeginMembershipBatch / EndMembershipBatch.
class CMembershipBatch {
public:
    explicit CMembershipBatch(CSetCollection& collection) : collection_(collection) {
        collection_.BeginMembershipBatch();
    }
    ~CMembershipBatch() {
        collection_.EndMembershipBatch(std::uncaught_exceptions() > exceptionsAtStart_);
    }
    CMembershipBatch(const CMembershipBatch&) = delete;
    CMembershipBatch& operator=(const CMembershipBatch&) = delete;

private:
    CSetCollection& collection_;
    int exceptionsAtStart_ = std::uncaught_exceptions();
};

// RAII form of BeginChange / EndChange.
class CCollectionChange {
public:
    explicit CCollectionChange(CSetCollection& collection) : collection_(collection) {
        collection_.BeginChange();
    }
    ~CCollectionChange() { collection_.EndChange(std::uncaught_exceptions() > exceptionsAtStart_); }
    CCollectionChange(const CCollectionChange&) = delete;
    CCollectionChange& operator=(const CCollectionChange&) = delete;

private:
    CSetCollection& collection_;
    int exceptionsAtStart_ = std::uncaught_exceptions();
};
