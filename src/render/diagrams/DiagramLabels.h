#pragma once

#include <string>

#include "core/attributes/QueryMarks.h"
#include "core/diagrams/Diagram.h"
#include "core/model/SetCollection.h"
#include "render/draw/DrawContext.h"

class CTextPlacer;

// Where the parts of a labelled diagram go in a picture of a given size: the diagram's own
// client area, with room around it for the set names, and the legend of colours below.
struct CDiagramFigureLayout {
    CRect diagram;
    CRect legend;  // empty without sets
    int fontHeight = 12;
};

// The text of a diagram: each set's name and size next to its circle or arc, the number of
// elements in every region of the drawing (inside it, or at the end of a leader line when
// it does not fit), and a legend of the sets' colours. With query counts, each region's
// count is preceded by how many of its elements each marked query holds ("12 / 45").
class CDiagramLabels {
public:
    explicit CDiagramLabels(const CSetCollection& collection,
                            const RegionQueryCounts* queryCounts = nullptr)
        : collection_(collection), queryCounts_(queryCounts) {}

    // Texts grow with the picture, from 12 pixels up to 20.
    static int FontHeight(int width, int height);
    static int LineHeight(int fontHeight) { return fontHeight + 4; }
    static CFont NameFont(int fontHeight);
    static CFont CountFont(int fontHeight);
    static CDiagramFigureLayout Layout(int width, int height, int setCount);
    // The legend's lines per column in a picture of the given height: one set a line while
    // they fit in a quarter of the height, then in two or three columns side by side.
    static int LegendRows(int height, int setCount, int fontHeight);
    // "name (size)" of the set at a collection position.
    std::string NameLabel(int set) const;

    // The names and counts, in the diagram's own client coordinates; texts are kept inside
    // area (the whole picture, in the same coordinates).
    void Draw(CDrawContext& dc, const CDiagram& diagram, const CRect& area) const;
    // One entry per shown set, a swatch of its colour and its name, in as many columns as
    // the legend's height needs; a name too long for its column loses its middle.
    void DrawLegend(CDrawContext& dc, const CDiagramModel& model, const CRect& legend,
                    int fontHeight) const;

private:
    void DrawNames(CDrawContext& dc, const CDiagram& diagram, CTextPlacer& placer,
                   int fontHeight) const;
    void DrawCounts(CDrawContext& dc, const CDiagram& diagram, CTextPlacer& placer,
                    int fontHeight) const;
    std::string CountText(int region, long count) const;

    const CSetCollection& collection_;
    const RegionQueryCounts* queryCounts_;
};

// A set's colour as text on white: colours too pale to read are darkened.
COLORREF ReadableTextColor(COLORREF color);
