#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/attributes/ElementAttributes.h"
#include "core/attributes/QueryMarks.h"
#include "core/matrix/PermMatrix.h"
#include "core/model/ElementShape.h"
#include "core/model/SetCollection.h"
#include "core/ranking/SignificanceBook.h"
#include "core/stats/CategoryChoice.h"

// Told when a program-wide flag of the workspace changes.
class CWorkspaceListener {
public:
    virtual ~CWorkspaceListener() = default;
    virtual void OnElementShapeChanged() {}
    virtual void OnDiagramLabelsChanged() {}
    virtual void OnLogScaleChanged() {}
};

// The program-wide state of one run: the set collection, the matrix model and the two
// global flags. The application builds one and hands it to whatever needs it; each test
// builds its own.
class CWorkspace {
public:
    // Without a seed the palette's drawn colours follow the names of the loaded sets
    // (ColourSetsByNames), so the same data gets the same colours in every run.
    explicit CWorkspace(std::optional<std::uint32_t> paletteSeed = std::nullopt);
    CWorkspace(const CWorkspace&) = delete;
    CWorkspace& operator=(const CWorkspace&) = delete;

    // Called by every import once its sets are in: unless a seed was given, draws the
    // palette from the sets' names and recolours the sets.
    void ColourSetsByNames();
    // Starts drawing, on threads of their own, the palettes that an import of sets of these
    // names will ask for: the collection's own and, unless a seed was given, the one that
    // ColourSetsByNames picks. The import reads its files meanwhile.
    void DrawPalettesAhead(const std::vector<std::string>& setNames) const;

    // The flags' setters tell the listeners, in the order they were added, when the value
    // changes. A listener must outlive the workspace or be removed first.
    void AddListener(CWorkspaceListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(CWorkspaceListener* listener) { std::erase(listeners_, listener); }
    ElementShape GetElementShape() const { return elementShape_; }
    void SetElementShape(ElementShape shape);
    void SetDiagramLabels(bool on);
    // The matrix's log10 scale of the aggregation bars.
    void SetLogScale(bool on);

    CSetCollection collection;
    // The files the current sets were read from, as the import that made them named them.
    std::vector<std::string> setFiles;
    // Every data file of the open sets and attribute tables: the files no write of the
    // program may replace.
    std::vector<std::string> DataFiles() const;
    ComparisonMode clusterComparisonMode = ComparisonMode::kNone;
    // Whether the window's diagrams carry their set names, region counts and legend, and
    // the strip its counts (View > Diagram Labels). Figures follow it; the application
    // starts with it on, a bare workspace with the plain drawing.
    bool diagramLabels = false;
    // The background for the significance of overlaps, as the user set it; 0: the
    // distinct elements loaded.
    long backgroundSize = 0;
    // The background and q-values of the last ranking, for the views' data tips.
    CSignificanceBook significance;
    // Per-element values from attribute tables, joined to the loaded elements by name.
    CElementAttributes attributes;
    // The attribute whose band the matrix draws under its bars ("": none).
    std::string bandAttribute;
    // The numeric attribute whose medians or means the orderings by an attribute read.
    std::string orderAttribute;
    // The queries whose elements the views mark, each in its colour.
    std::vector<CQueryMark> queryMarks;
    // The enrichment category chosen in the window's results, which the views mark.
    CCategoryChoice chosenCategory;
    // Listens to the collection, so visibility and filter changes regroup its columns.
    CPermMatrix matrix;

private:
    template <typename Event>
    void Notify(Event event) {
        for (CWorkspaceListener* listener : listeners_) {
            (listener->*event)();
        }
    }

    bool paletteFromNames_;
    ElementShape elementShape_ = ElementShape::kCircles;
    std::vector<CWorkspaceListener*> listeners_;
};
