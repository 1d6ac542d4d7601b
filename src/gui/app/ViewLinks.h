#pragma once

#include <string>
#include <vector>

#include "core/model/MembershipBits.h"
#include "qt/FigureWriter.h"

class CTavrinDoc;

// Who gave the sets their new order.
enum class ReorderedBy {
    kOrdering,  // an ordering command
    kNameSort,  // the sort by name, which the set list then shows as its name column sorted
    kSetList,   // the set list's own header, so the list already shows the order
    kImport,    // an import, which laid the overview out and opens a fresh matrix window
    kSession,   // a session applied to the sets of its import
};

// The calls the views and panels make on one another. The main frame implements them and
// hands itself to every view and panel it makes, so no view needs to know another's class
// or the frame's. Every call is synchronous: it has finished when it returns.
class CViewLinks {
public:
    virtual ~CViewLinks() = default;

    // The document the window shows, or null while none is open.
    virtual CTavrinDoc* GetActiveDocument() const = 0;

    // Lays the overview's tiles out anew after the sets changed order or visibility.
    // False when there is no overview to lay out.
    virtual bool RelayoutOverview() = 0;

    // The one follow-up of every change of the sets or their order, in this order: lays the
    // overview out anew and tells the document's views (UpdateHint::kReordered), unless an
    // import just made them; fills the set list anew (unless it gave the order) and ranks
    // anew.
    virtual void SetsReordered(ReorderedBy by) = 0;
    // Set-selection panel: the sets of the diagram (-1 for none).
    virtual void SetDiagramGroup(int a, int b, int c) = 0;

    // Ranking panel: the elements its list shows.
    virtual void ShowMatrixFocus(int set, int column) = 0;
    virtual void ShowGroupElements(int a, int b, int c) = 0;
    virtual void ShowPatternElements(int set, const MembershipBits& pattern) = 0;

    // A view's figure: to a file the user picks (PNG, SVG or PDF), or onto the clipboard.
    virtual void ExportFigure(const CFigure& figure) = 0;
    virtual void CopyFigure(const CFigure& figure) = 0;
    // Told after the user ticked or unticked a set; a ranking of the ticked sets follows.
    virtual void VisibleSetsChanged() {}
    // "Enrichment...": tests the elements of a selection (a column, a set, a diagram
    // region, the element list) against gene-set collections; selection names it.
    virtual void EnrichSelection(const std::string& /*selection*/,
                                 const std::vector<std::string>& /*elements*/) {}
    // Told after the workspace's query marks changed: every view shows the new marks.
    virtual void QueryMarksChanged() {}
    // Adds a set of the elements after the others (kept by sessions as an element list);
    // false when it was not added.
    virtual bool AddListedSet(const std::string& /*name*/,
                              const std::vector<std::string>& /*elements*/) {
        return false;
    }
};
