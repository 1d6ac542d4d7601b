#pragma once

#include <optional>
#include <string>

#include "core/model/Workspace.h"
#include "render/matrix/MatrixLayout.h"

inline constexpr double kMillimetresPerInch = 25.4;

// A width on paper as the command line takes it: "180mm", "7in" or "7.5in", in
// millimetres; nothing for anything else.
std::optional<double> ParsePageWidth(const std::string& text);

// The pixels per inch figures are drawn at before they are scaled to a page's: text keeps
// its size on paper.
inline constexpr double kFigureDrawingDpi = 96.0;

// A line of the matrix's set labels in the figure face: rows at least that high keep every
// label clear of the next one.
int MatrixSetLabelLineHeight();

// The whole matrix laid out for a page: the cell size it is drawn at, the figure's size in
// pixels at the page's dpi, and the scale from the drawing's pixels to those.
struct CMatrixPageFit {
    int cellSize = 0;
    int width = 0;
    int height = 0;
    double scale = 1.0;
};

// The matrix figure (see MatrixFigureSize) widthMm wide at dpi pixels per inch: drawn at
// kFigureDrawingDpi and scaled, with the cells as wide as fit the width, at most
// naturalCell and at least 1 mm (the set labels of rows lower than their line take a font
// that fits). Nothing when even the smallest cells do not fit; error then
// says how many columns would ("at 20 mm only 3 of the 279 shown intersections fit"), and
// the caller adds how to show fewer.
std::optional<CMatrixPageFit> FitMatrixToPage(CWorkspace& workspace, double widthMm, int dpi,
                                              int naturalCell, bool labels, const CMatrixLook& look,
                                              const std::string& caption, std::string& error);
