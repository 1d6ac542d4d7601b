#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Set.h"
#include "core/model/Workspace.h"
#include "render/draw/DrawContext.h"

// Draws a set's view: the element grid laid out in the set's cellRects, each element as a
// square or circle in the set's colour, or as a glyph of pie slices or bands in the colours
// of every set holding it, with the hover and group highlights; and the label above it.
// Reads the collection's colours and group mask and the workspace's element shape; the
// elements matching the workspace's query marks get a ring in each query's colour.
class CSetRenderer {
public:
    explicit CSetRenderer(const CWorkspace& workspace) : workspace_(workspace) {}

    // The whole view: white, then the set's grid and label; only white without a set.
    void DrawView(CDrawContext& dc, const CSet* set, const CRect& client) const;
    // Every element cell that intersects the clip box; given a grid area, only the cells
    // whose glyph lies whole inside it, so that nothing is cut at a tile's edge.
    void DrawSet(CDrawContext& dc, const CSet& set,
                 const std::optional<CRect>& gridArea = std::nullopt) const;
    // One multi-set glyph of element i in rect; gray pales every colour.
    void DrawElementGlyph(CDrawContext& dc, const CSet& set, const CRect& rect, int i,
                          bool gray) const;
    // The same glyph for any membership mask: count pieces, coloured by the sets in bits.
    void DrawElementGlyph(CDrawContext& dc, const MembershipBits& bits, int count,
                          const CRect& rect, bool gray) const;
    // "[size] name" in bold over a dark shadow, in the band above the grid, followed by
    // ", n shown" when only n of the shown elements have their whole glyph in the client;
    // shortened to the band's width as FittedLabel says. A client lower than the text gets no
    // label at all rather than half a line.
    void DrawLabel(CDrawContext& dc, const CSet& set, const CRect& client) const;
    // The label's text in full, as the tooltip gives it.
    static std::string LabelText(const CSet& set, const CRect& client);
    // The label as wide as the client allows: the whole text, then the short count
    // ("[20k] name, 6 shown"), then count and suffix in one ("[6/20k] name"), then the middle
    // of the name lost to "…" while its first few characters fit, else the name alone cut at
    // its end.
    static std::string FittedLabel(CDrawContext& dc, const CSet& set, const CRect& client,
                                   const CFont& font);
    // How many elements have their whole glyph inside the client's grid area, below the
    // label band: exactly the glyphs DrawView draws. A tile lower than its cells still
    // shows the glyphs, which keep clear of the cell's edges.
    static int ElementsInside(const CSet& set, const CRect& client);
    // The part of the client below the set's label band.
    static CRect GridArea(const CSet& set, const CRect& client);

private:
    struct Highlight;
    struct CellStyle;

    void DrawCell(CDrawContext& dc, const CSet& set, int i, const CellStyle& style,
                  const Highlight& highlight) const;
    void DrawQueryOutlines(CDrawContext& dc, const CRect& cell, std::uint8_t matches,
                           bool categoryMarked) const;
    void DrawSingleGlyph(CDrawContext& dc, const CRect& glyph, const CellStyle& style) const;
    CRect GlyphRect(const CRect& cell) const;
    static CRect GlyphSquare(const CRect& cell);
    static bool GlyphFits(const CRect& cell, const CRect& gridArea);
    COLORREF SetColor(int j) const;
    void DrawPieSlices(CDrawContext& dc, const CRect& rect, const std::vector<COLORREF>& colors,
                       int pieces) const;
    void DrawBands(CDrawContext& dc, const CRect& rect, const std::vector<COLORREF>& colors,
                   int pieces) const;

    const CWorkspace& workspace_;
};
