#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/diagrams/Diagram.h"
#include "core/model/Rect.h"
#include "core/model/Workspace.h"
#include "core/ranking/Ranking.h"
#include "qt/FigureWriter.h"
#include "render/draw/DrawStyles.h"
#include "render/matrix/MatrixLayout.h"

class QPainter;

// The figures of the views, painted with the views' own renderers through the draw context
// onto any painter (image, SVG, PDF) in figure pixels, on white, with texts in the figure
// face. With labels, diagrams carry their names, counts and legend, and the overview and
// the strip a legend of colours beside them when they show more than one set.

// A Fan or Venn diagram of the sets of `diagram` (its size and highlight are not used).
// Labelled, each region's count follows the counts of the query marks of `queries` (when
// given) among its elements, as the window's diagrams write them.
void PaintDiagramFigure(QPainter& painter, const CSetCollection& collection, DiagramKind kind,
                        int a, int b, int c, int width, int height, bool labels,
                        const CWorkspace* queries = nullptr);

// A row of ranked diagrams: the sets and value of each, its rank, the kind of all of them
// and the criterion they were ranked by, which a labelled figure names in its title.
struct CStripFigure {
    std::vector<RankingRecord> records;
    std::vector<int> ranks;
    DiagramKind kind = DiagramKind::kFan;
    int criterion = kIntersectionSize;
    // For its caption: how many records the ranking held, and its background size.
    int ranked = 0;
    long background = 0;
};

// The strip's --caption auto line (see StripCaption).
std::string StripFigureCaption(const CStripFigure& strip);

inline constexpr int kNaturalStripCell = 150;
// Figures are at most this many pixels on a side.
inline constexpr int kMaxFigureSide = 16000;

// As wide as its diagrams at cells of kNaturalStripCell and the legend, as high as a cell
// with its label band (and with labels, its title line).
CSize NaturalStripFigureSize(const CSetCollection& collection, const CStripFigure& strip,
                             bool labels);
// cells: how many cells the width is shared among (the strip's window keeps room for ten).
void PaintStripFigure(QPainter& painter, const CSetCollection& collection,
                      const CStripFigure& strip, int width, int height, int cells, bool labels);

// Overview figures draw their cells down to this side, where a glyph keeps 3 pixels.
inline constexpr double kFigureMinCellSide = 5.0;
// Told the share of the overview's tiles painted so far, on the calling thread.
using COverviewProgress = std::function<void(double done)>;
// The tab window's overview: every visible set's view in its fading frame, tiled.
// The layout is made anew for the figure's size, with cells down to 5 pixels (glyphs of 3);
// the window relays its own out afterwards. On a raster picture the tiles are painted side by
// side.
void PaintOverviewFigure(QPainter& painter, CWorkspace& workspace, int width, int height,
                         bool labels, const COverviewProgress& progress = {});
// The smallest 3 : 2 figure whose tiles hold every element of every visible set, at most
// maxSide a side and below kMaxNaturalOverviewPixels in all; capped is set when even the
// largest such figure is too small (its tiles then say how many elements they show).
inline constexpr long long kMaxNaturalOverviewPixels = 100'000'000;
CSize NaturalOverviewFigureSize(CWorkspace& workspace, bool labels, int maxSide, bool& capped);

// The whole matrix at a cell size (the view's; see CMatrixFigure): its figure's size, and
// the figure painted at that size.
// The caption replaces the figure's counts when it is not empty.
CSize MatrixFigureSize(CWorkspace& workspace, int cellSize, bool labels,
                       const CMatrixLook& look = {}, const std::string& caption = {});
void PaintMatrixFigure(QPainter& painter, CWorkspace& workspace, int cellSize, bool labels,
                       const CMatrixLook& look = {}, const std::string& caption = {});

// The caption (--caption auto) under a figure of a diagram or the strip: the band it takes
// below a figure of that width, its lines wrapped at spaces to the width, the band painted
// at top, and a figure grown by the band with its caption in it.
int CaptionBandHeight(const std::string& caption, int width);
void PaintCaptionBand(QPainter& painter, int top, int width, const std::string& caption);
CFigure WithCaptionBand(const CFigure& figure, const std::string& caption);
