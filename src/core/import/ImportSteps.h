#pragma once

#include <string>

// The window-side steps that bracket every import. The core import functions call them
// at the points where the windows must follow; the batch front end leaves them empty.
class CImportSteps {
public:
    virtual ~CImportSteps() = default;

    // Hide the overview and disable both panels (list, Kestrix and clustering imports).
    virtual void StartOfImport() {}
    // Called just before the collection is reset: remove every tab but the first.
    virtual void FreshStart() {}
    // A set entered the collection at setIndex. The first set of an import takes tab 0
    // and switches the overview to showing all sets; each further set gets a new tab.
    virtual void SetAdded(int setIndex, const std::string& tabTitle, bool firstSet) {
        (void)setIndex;
        (void)tabTitle;
        (void)firstSet;
    }
    // Tile the overview anew.
    virtual void RelayoutOverview() {}
    // Open the matrix window and enable both panels.
    virtual void EndOfImport() {}
};
