#pragma once

// What one change of a set collection altered. A change is one call that alters the sets,
// or everything done while a CCollectionChange is open; its kinds are merged, so each is
// told once however many sets it touched.
struct CSetChanges {
    bool startedAfresh = false;  // the collection was reset: its sets are a new lot
    bool setCount = false;       // sets came or went
    bool order = false;          // the sets took new positions
    bool visibility = false;     // sets were shown or hidden
    bool filter = false;         // the membership filter was applied anew

    bool Any() const { return startedAfresh || setCount || order || visibility || filter; }
    // Whether what shows the sets one per row or tile must be made anew.
    bool SetsMoved() const { return startedAfresh || setCount || order; }
    CSetChanges& operator|=(const CSetChanges& other) {
        startedAfresh = startedAfresh || other.startedAfresh;
        setCount = setCount || other.setCount;
        order = order || other.order;
        visibility = visibility || other.visibility;
        filter = filter || other.filter;
        return *this;
    }
    friend bool operator==(const CSetChanges&, const CSetChanges&) = default;
};
