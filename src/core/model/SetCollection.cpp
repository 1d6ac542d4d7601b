/*
 * Owns the loaded sets and keeps each element's membership mask in step with the other sets. Names
 * are interned to ids in elementIndex_, which records for each id the sets holding it; the masks
 * and counts in the sets are copies derived from that index. Sets arrive one by one, in parallel
 * from files, or prepared aside and swapped in whole. Alterations are reported through Changed,
 * which merges their kinds until the outermost change closes, while a membership batch postpones
 * the masks and completes them before listeners are told.
 */
#include "core/model/SetCollection.h"

#include <algorithm>
#include <utility>

#include "core/import/SetFile.h"
#include "core/model/ParallelFor.h"

CSetCollection::CSetCollection(std::uint32_t paletteSeed) : palette(paletteSeed) {
    Reset();
}

// Colours follow positions; a set whose colour was given by other means (the compared
// clusterings' own colours) keeps it. The fixed colours stay as they are.
void CSetCollection::RedrawPalette(std::uint32_t seed) {
    // The old palette is kept to recognise colours it gave: a set whose colour differs from its
    // old palette entry was coloured otherwise and is left alone.
    const CPalette old = palette;
    palette = CPalette(seed);
    for (int k = static_cast<int>(CPalette::FixedColours().size()); k < GetCount(); ++k) {
        CSet& set = *sets_[static_cast<std::size_t>(k)];
        if (set.color == old[static_cast<std::size_t>(k)]) {
            set.color = palette[static_cast<std::size_t>(k)];
        }
    }
}

CSetCollection::~CSetCollection() {
    listeners_.clear();  // they may be gone already
    DeleteAllSets();
}

void CSetCollection::Reset() {
    // Holding a change open merges the fresh start and the removal of the sets into one notice,
    // sent after the masks and labels below are cleared too.
    const CCollectionChange change(*this);
    Changed({.startedAfresh = true});
    DeleteAllSets();
    groupMask.ClearAll();
    visibleSets.ClearAll();
    labels.clear();
    firstLabel.clear();
    groupSizes_.clear();
}

// A large collection holds millions of names and masks; handing their memory back costs
// about as much as filling it did, so the sets are freed side by side.
void CSetCollection::DeleteAllSets() {
    // Each task resets its own pointer and the vector keeps its length until all are done.
    ParallelFor(0, GetCount(), ParallelThreads(),
                [&](int k) { sets_[static_cast<std::size_t>(k)].reset(); });
    const bool hadSets = !sets_.empty();
    sets_.clear();
    elementIndex_.Clear();
    if (hadSets) {
        Changed({.setCount = true});
    }
}

// The reference stays valid when the vector grows, since the sets live on the heap. The new set
// has index 0 until it is filled.
CSet& CSetCollection::AppendEmptySet() {
    sets_.push_back(std::make_unique<CSet>());
    return *sets_.back();
}

bool CSetCollection::AddSetFromFile(const std::string& path) {
    // Room is checked first, so a full collection does not read the file, and front() then has its
    // one entry.
    return HasRoom() && AddSetsFromFiles({path}, {ReadSetFileContents(path)}).front();
}

namespace {

// Loads the files into the sets made for them, side by side: each set fills only its own
// arrays. The palette draws its colours on first use, so they are looked up before.
void LoadSetsFromFiles(const std::vector<std::unique_ptr<CSet>>& sets, int first,
                       const std::vector<std::size_t>& pathOfSet,
                       const std::vector<std::string>& paths,
                       std::vector<std::optional<std::vector<std::string>>>& names,
                       CPalette& palette, std::vector<const std::vector<std::string>*>& lists,
                       std::vector<CSet*>& loaded) {
    std::vector<COLORREF> colours;
    for (std::size_t s = 0; s < pathOfSet.size(); ++s) {
        colours.push_back(palette[static_cast<std::size_t>(first) + s]);
    }
    // Chars rather than bools: vector<bool> packs neighbours into shared words, and tasks writing
    // them at once would race.
    std::vector<char> filled(pathOfSet.size(), 0);
    ParallelFor(0, static_cast<int>(pathOfSet.size()), ParallelThreads(), [&](int s) {
        const std::size_t i = pathOfSet[static_cast<std::size_t>(s)];
        const unsigned k = static_cast<unsigned>(first + s);
        filled[static_cast<std::size_t>(s)] =
            sets[k]->LoadFromFile(paths[i], std::move(names[i]), k,
                                  colours[static_cast<std::size_t>(s)])
                ? 1
                : 0;
    });
    // Collected after the parallel part and in set order, so loaded and lists match entry for
    // entry; files without names are left out. The lists point into the sets, whose elements must
    // stay unmodified until they are interned.
    for (std::size_t s = 0; s < pathOfSet.size(); ++s) {
        if (filled[s]) {
            loaded.push_back(sets[static_cast<std::size_t>(first) + s].get());
            lists.push_back(&loaded.back()->elements);
        }
    }
}

}  // namespace

// True in the result means a set was made for the path, even if its file gave no names; such a set
// stays empty and unnamed. Paths beyond the room left get false.
std::vector<bool> CSetCollection::AddSetsFromFiles(
    const std::vector<std::string>& paths,
    std::vector<std::optional<std::vector<std::string>>> names) {
    if (sets_.empty()) {
        CPreparedSets prepared = PrepareSetsFromFiles(paths, std::move(names));
        std::vector<bool> added = prepared.added;
        TakePreparedSets(std::move(prepared));
        return added;
    }
    std::vector<bool> added(paths.size(), false);
    std::vector<std::size_t> pathOfSet;
    const int first = GetCount();
    // All sets are appended before the parallel load, because the vector must not grow while tasks
    // index it.
    for (std::size_t i = 0; i < paths.size() && HasRoom(); ++i) {
        AppendEmptySet();
        visibleSets.Set(static_cast<std::size_t>(GetCount() - 1));
        added[i] = true;
        pathOfSet.push_back(i);
    }
    std::vector<CSet*> loaded;
    std::vector<const std::vector<std::string>*> lists;
    LoadSetsFromFiles(sets_, first, pathOfSet, paths, names, palette, lists, loaded);
    std::vector<std::vector<std::uint32_t>> ids = elementIndex_.InternAll(lists);
    // Ids must be in place before a set is marked. Sets later in this loop are not in the index
    // yet, so marking an earlier one passes them by; their own turn adds the missing bits on both
    // sides.
    for (std::size_t s = 0; s < loaded.size(); ++s) {
        loaded[s]->elementIds = std::move(ids[s]);
        MarkMemberships(*loaded[s]);
    }
    if (!pathOfSet.empty()) {
        Changed({.setCount = true});
    }
    return added;
}

// Builds sets and an index apart from the collection's own, drawing on just its palette. Positions
// start at 0 because the result replaces whatever is there. The index is filled, but each set's
// masks still name itself alone until TakePreparedSets completes them.
CSetCollection::CPreparedSets CSetCollection::PrepareSetsFromFiles(
    const std::vector<std::string>& paths,
    std::vector<std::optional<std::vector<std::string>>> names) {
    CPreparedSets prepared;
    prepared.added.assign(paths.size(), false);
    std::vector<std::size_t> pathOfSet;
    for (std::size_t i = 0; i < paths.size() && pathOfSet.size() < kMaxSets; ++i) {
        prepared.sets.push_back(std::make_unique<CSet>());
        prepared.added[i] = true;
        pathOfSet.push_back(i);
    }
    std::vector<CSet*> loaded;
    std::vector<const std::vector<std::string>*> lists;
    LoadSetsFromFiles(prepared.sets, 0, pathOfSet, paths, names, palette, lists, loaded);
    std::vector<std::vector<std::uint32_t>> ids = prepared.index.InternAll(lists);
    for (std::size_t s = 0; s < loaded.size(); ++s) {
        CSet& set = *loaded[s];
        set.elementIds = std::move(ids[s]);
        for (const std::uint32_t id : set.elementIds) {
            prepared.index.SetsHolding(id).Set(set.index);
        }
    }
    return prepared;
}

CSetCollection::CPreparedSets CSetCollection::PrepareSetsFromLists(
    const std::vector<const std::string*>& names,
    const std::vector<const std::vector<std::string>*>& lists) {
    CPreparedSets prepared;
    prepared.added.assign(lists.size(), false);
    for (std::size_t i = 0; i < lists.size() && prepared.sets.size() < kMaxSets; ++i) {
        // An empty list takes no position, so the sets stay consecutive: lists of 2, 0 and 3
        // elements become sets 0 and 1, with added true, false, true.
        if (lists[i]->empty()) {
            continue;
        }
        const auto k = static_cast<unsigned>(prepared.sets.size());
        auto set = std::make_unique<CSet>();
        set->InitFromList(*lists[i], *names[i], k, palette[k]);
        for (std::size_t j = 0; j < set->elements.size(); ++j) {
            set->elementIds[j] = prepared.index.Intern(set->elements[j]);
            prepared.index.SetsHolding(set->elementIds[j]).Set(k);
        }
        prepared.sets.push_back(std::move(set));
        prepared.added[i] = true;
    }
    return prepared;
}

void CSetCollection::TakePreparedSets(CPreparedSets prepared) {
    // Must come before the moves, as it clears the index along with the sets. If there were sets,
    // their removal is reported separately unless a change is open.
    DeleteAllSets();
    visibleSets.ClearAll();
    sets_ = std::move(prepared.sets);
    elementIndex_ = std::move(prepared.index);
    for (int k = 0; k < GetCount(); ++k) {
        visibleSets.Set(static_cast<std::size_t>(k));
    }
    // Inside a batch the masks wait for its end, which completes every set anyway.
    if (batchDepth_ == 0) {
        CompleteAllMemberships();
    }
    if (!sets_.empty()) {
        Changed({.setCount = true});
    }
}

bool CSetCollection::AddSetFromList(const std::string& name,
                                    const std::vector<std::string>& elements) {
    if (elements.empty() || !HasRoom()) {
        return false;
    }
    // The set joins the collection only once it is whole, so that running out of memory on
    // the way leaves the collection as it was.
    const unsigned k = static_cast<unsigned>(GetCount());
    auto set = std::make_unique<CSet>();
    set->InitFromList(elements, name, k, palette[k]);
    // With the room reserved, the push below cannot fail after other sets' masks already name this
    // one.
    sets_.reserve(sets_.size() + 1);
    UpdateMemberships(*set);
    sets_.push_back(std::move(set));
    visibleSets.Set(k);
    Changed({.setCount = true});
    return true;
}

bool CSetCollection::AddLabelledSet(const std::string& name,
                                    const std::vector<std::string>& elements,
                                    const std::string& label) {
    if (!AddSetFromList(name, elements)) {
        return false;
    }
    // The label goes to the end of labels, which is the set's own position when each earlier set
    // was given one too.
    AppendLabel(label);
    return true;
}

void CSetCollection::AppendLabel(const std::string& label) {
    if (labels.empty()) {
        firstLabel = label;
    }
    labels.push_back(label);
}

// newOrder[p] is the old position of the set that moves to p. A position may appear once, as its
// arrays are moved out; one left out is dropped. With three sets, {2, 0} puts old 2 first and old
// 0 second, and frees old 1. Filter, grid and hover state start from their defaults, so a filter
// has to be applied again afterwards.
void CSetCollection::ReseatSets(const std::vector<int>& newOrder,
                                const std::vector<COLORREF>& colours) {
    std::vector<std::unique_ptr<CSet>> oldSets = std::move(sets_);
    const MembershipBits oldVisible = visibleSets;
    const std::vector<std::string> oldLabels = std::move(labels);
    sets_.clear();
    visibleSets.ClearAll();
    labels.clear();
    // The names stay the same, so they keep their ids; only the positions of the sets
    // holding them change. Every set is re-added with its arrays moved, not copied, and
    // the batch completes all masks in one pass at its end.
    elementIndex_.ClearMasks();
    CMembershipBatch batch(*this);
    for (std::size_t p = 0; p < newOrder.size(); ++p) {
        const std::size_t from = static_cast<std::size_t>(newOrder[p]);
        CSet& old = *oldSets[from];
        // Without a given colour a set takes the palette's colour for its new position rather than
        // keeping its old one.
        const COLORREF color = p < colours.size() ? colours[p] : palette[p];
        CSet& set = AppendEmptySet();
        set.InitFromList(std::move(old.elements), std::move(old.name), static_cast<unsigned>(p),
                         color);
        // Has to follow InitFromList, which fills the ids with zeros, and precede MarkMemberships,
        // which looks names up by them.
        set.elementIds = std::move(old.elementIds);
        set.description = std::move(old.description);
        MarkMemberships(set);
        if (oldVisible.Test(from)) {
            visibleSets.Set(p);
        }
        if (from < oldLabels.size()) {
            labels.push_back(oldLabels[from]);
        }
    }
    // Recorded while the batch is open, so listeners hear of it once the masks are complete.
    Changed({.setCount = sets_.size() != oldSets.size(), .order = true});
}

// Null for a position out of range, which ApplyFilter and HoverAt use as their check.
CSet* CSetCollection::GetSet(int k) const {
    if (k < 0 || k >= GetCount()) {
        return nullptr;
    }
    return sets_[static_cast<std::size_t>(k)].get();
}

void CSetCollection::UpdateMemberships(CSet& added) {
    for (std::size_t j = 0; j < added.elements.size(); ++j) {
        added.elementIds[j] = elementIndex_.Intern(added.elements[j]);
    }
    MarkMemberships(added);
}

// Marks the added set's elements with every earlier set holding the same name, and the
// namesakes in those sets with the added set. Only sets that share a name are walked.
void CSetCollection::MarkMemberships(CSet& added) {
    const unsigned x = added.index;
    MembershipBits sharingSets;
    for (const std::uint32_t id : added.elementIds) {
        MembershipBits& holders = elementIndex_.SetsHolding(id);
        // Holders are gathered before the added set's own bit is set. A name it lists twice brings
        // that bit in on the second visit, which is why the bit is reset before other sets are
        // walked.
        sharingSets |= holders;
        holders.Set(x);
    }
    if (batchDepth_ > 0) {
        return;  // every set's masks are completed when the batch closes
    }
    // A second pass over the finished index. A name already in sets 0 and 1 and now added in set 2
    // gets the mask 0, 1, 2 and a count of 3 here.
    for (std::size_t j = 0; j < added.elements.size(); ++j) {
        const MembershipBits& holders = elementIndex_.SetsHolding(added.elementIds[j]);
        added.membership[j] = holders;
        added.membershipCount[j] = static_cast<std::uint8_t>(holders.Count());
    }
    sharingSets.Reset(x);
    for (const auto& other : sets_) {
        if (!sharingSets.Test(other->index)) {
            continue;
        }
        // The earlier sets gain one bit and one count per matching element. The count is
        // incremented, not recomputed, so a set must be marked just once or the counts run ahead
        // of the masks.
        for (std::size_t j = 0; j < other->elements.size(); ++j) {
            if (elementIndex_.SetsHolding(other->elementIds[j]).Test(x)) {
                other->membership[j].Set(x);
                ++other->membershipCount[j];
            }
        }
    }
}

// A batch is a change too, so that no listener is told of sets whose masks are not
// complete yet.
void CSetCollection::BeginMembershipBatch() {
    BeginChange();
    ++batchDepth_;
}

void CSetCollection::EndMembershipBatch(bool unwinding) {
    // The masks are completed before the change closes, so a listener reads finished ones. Batches
    // may nest; the outermost does the work.
    if (--batchDepth_ == 0) {
        CompleteAllMemberships();
    }
    EndChange(unwinding);
}

// Each set writes only its own arrays, so the sets are completed side by side.
void CSetCollection::CompleteAllMemberships() {
    ParallelFor(0, GetCount(), ParallelThreads(), [&](int k) {
        CSet& set = *sets_[static_cast<std::size_t>(k)];
        // Masks and counts are overwritten from the index, so running this again gives the same
        // result. Tasks just read the index, which must not be altered meanwhile.
        for (std::size_t j = 0; j < set.elements.size(); ++j) {
            const MembershipBits& holders = elementIndex_.SetsHolding(set.elementIds[j]);
            set.membership[j] = holders;
            set.membershipCount[j] = static_cast<std::uint8_t>(holders.Count());
        }
    });
}

// A position out of range is ignored without a notice; showing a set that is already visible still
// sends one.
void CSetCollection::ShowSet(int k) {
    if (k < 0 || k >= GetCount()) {
        return;
    }
    visibleSets.Set(static_cast<std::size_t>(k));
    NotifyVisibleSetsChanged();
}

void CSetCollection::HideSet(int k) {
    if (k < 0 || k >= GetCount()) {
        return;
    }
    visibleSets.Reset(static_cast<std::size_t>(k));
    NotifyVisibleSetsChanged();
}

void CSetCollection::ShowAllSets() {
    // Clearing first leaves no bit set beyond the current number of sets.
    visibleSets.ClearAll();
    for (int k = 0; k < GetCount(); ++k) {
        visibleSets.Set(static_cast<std::size_t>(k));
    }
    NotifyVisibleSetsChanged();
}

void CSetCollection::HideAllSets() {
    visibleSets.ClearAll();
    NotifyVisibleSetsChanged();
}

void CSetCollection::NotifyVisibleSetsChanged() {
    // This notice goes out at once, even within an open change; the merged one below waits for the
    // outermost change to close.
    for (CSetCollectionListener* listener : listeners_) {
        listener->OnVisibleSetsChanged();
    }
    Changed({.visibility = true});
}

void CSetCollection::BeginChange() {
    ++changeDepth_;
}

void CSetCollection::EndChange(bool unwinding) {
    // Only the outermost close tells, and only if something was recorded. While an exception
    // unwinds no listener is called, and the recorded kinds stay for the next close that tells.
    if (--changeDepth_ > 0 || !openChange_.Any() || unwinding) {
        return;
    }
    // Emptied before the calls, so that a change made by a listener is collected and told on its
    // own.
    const CSetChanges changes = std::exchange(openChange_, {});
    // A listener told may remove a listener; the one removed is not told.
    const std::vector<CSetCollectionListener*> listeners = listeners_;
    for (CSetCollectionListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
            listener->OnSetsChanged(changes);
        }
    }
}

void CSetCollection::Changed(const CSetChanges& kinds) {
    // Its own begin and end make this work both ways: with no change open the listeners are told
    // at once, otherwise the kinds are merged into the open one.
    BeginChange();
    openChange_ |= kinds;
    EndChange();
}

void CSetCollection::ApplyFilter(int threshold, int setIndex, FilterMode mode) {
    // A single set is laid out with its own cell size, and OnFilterChanged is not called for it.
    // An index with no set changes nothing.
    if (setIndex != -1) {
        if (CSet* set = GetSet(setIndex)) {
            set->SetFilter(threshold, mode, true);
            Changed({.filter = true});
        }
        return;
    }
    // First every set is measured, then all are laid out with the smallest width and height found,
    // so tiles share one cell: 60 by 50 and 40 by 70 give 40 by 50. The starting values also cap a
    // cell at 1000.
    double minWidth = 1000.0;
    double minHeight = 1000.0;
    for (auto set = sets_.rbegin(); set != sets_.rend(); ++set) {
        (*set)->SetFilter(threshold, mode, false);
        double width = 0.0;
        double height = 0.0;
        (*set)->GetCellSize(width, height);
        minWidth = std::min(minWidth, width);
        minHeight = std::min(minHeight, height);
    }
    for (auto set = sets_.rbegin(); set != sets_.rend(); ++set) {
        (*set)->ApplyCellSize(minWidth, minHeight);
    }
    // Told even when the collection is empty, since the loops above then do nothing but the filter
    // was still applied.
    for (CSetCollectionListener* listener : listeners_) {
        listener->OnFilterChanged(threshold, mode);
    }
    Changed({.filter = true});
}

void CSetCollection::HighlightElement(int setIndex, const std::string& elementName) {
    for (const auto& set : sets_) {
        // The set under the pointer keeps the hover index it was given; its other holders of the
        // name are lit by name, and an empty name clears them.
        if (static_cast<int>(set->index) != setIndex) {
            set->HighlightByName(elementName);
        }
    }
}

int CSetCollection::HoverAt(int setIndex, int x, int y) {
    CSet* set = GetSet(setIndex);
    if (set == nullptr) {
        return -1;
    }
    set->hoverIndex = set->ElementAt(x, y);
    // Off every cell the empty name clears the other sets' highlights. A set without elements
    // leaves them as they are.
    if (!set->cellRects.empty()) {
        HighlightElement(setIndex,
                         set->hoverIndex < 0 ? std::string() : set->GetElement(set->hoverIndex));
    }
    return set->hoverIndex;
}

int CSetCollection::ClearGroupHighlight() {
    for (const auto& set : sets_) {
        set->groupHighlight = false;
    }
    return GetCount();
}

// groupMask is rebuilt from the loaded sets, so bits of the group without a set are dropped: with
// three sets, a group of 0 and 5 leaves 0.
void CSetCollection::HighlightGroup(const MembershipBits& group) {
    groupMask.ClearAll();
    for (const auto& set : sets_) {
        const bool inGroup = group.Test(set->index);
        set->groupHighlight = inGroup;
        if (inGroup) {
            groupMask.Set(set->index);
        }
    }
}
