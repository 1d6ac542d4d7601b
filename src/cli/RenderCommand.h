#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "core/model/Rect.h"
#include "qt/FigureWriter.h"
#include "qt/ViewFigures.h"

class QGuiApplication;
class QPainter;

// "render VIEW --out FILE.png|FILE.svg|FILE.pdf [--size WxH] [--labels on|off] [SET...]"
// (strip: also [--rank pairs|triples] [--criterion NAME] [--universe N]):
// draws a view as a figure: PNG image, SVG drawing or one PDF page, chosen by the
// extension. Without --size the figure takes the size at which the view's content fits at
// its natural cell size. Runs Qt on the offscreen platform when no application object
// exists, so no display is needed. Views: overview, matrix, fan, venn, strip.
int RunRenderCommand(CCliContext& context, const std::vector<std::string>& args);

// What the command line asks of a view.
struct CRenderRequest {
    std::string view;
    std::string out;         // "-": standard output
    std::string formatName;  // --format, which overrides the extension
    FigureFormat format = FigureFormat::kPng;
    bool sized = false;  // --size given; otherwise the view picks its natural size
    int width = 1200;
    int height = 800;
    bool labels = true;       // names, counts and legends of the diagrams
    int matrixCellSize = 30;  // the matrix figure's cells, as its sizer chose them
    double widthMm = 0;       // --width: the figure's width on paper, 0 without
    int dpi = 300;            // --dpi: pixels per inch of a figure with a width
    bool dpiGiven = false;
    bool caption = false;           // --caption auto: a caption line in place of the counts
    bool dots = false;              // --cells dots: the matrix in dots and lines
    double figureScale = 1.0;       // figure pixels per pixel of the drawing
    std::vector<std::string> sets;  // the arguments that are not options
    // The strip's ranking: --rank pairs|triples, --criterion NAME, --universe N.
    bool rankTriples = true;
    int criterion = kIntersectionSize;
    long universe = 0;
    // The matrix's attribute band: --attribute NAME.
    std::string attribute;
    // The strip as ranked for this request, kept once made: sizing, captioning and painting
    // it would otherwise rank every pair or triple each.
    mutable std::optional<CStripFigure> rankedStrip;
};

// Paints a view at the request's size on a painter that covers it. Returns false with a
// one-line message in error when the request does not suit the view; nothing is written
// then.
using ViewPainter =
    std::function<bool(CCliContext&, const CRenderRequest&, QPainter&, std::string& error)>;
// Sets the request's size to the view's natural one; false with a message in error when
// the request does not suit the view. A size cut down to kMaxFigureSide is told in note.
using ViewSizer =
    std::function<bool(CCliContext&, CRenderRequest&, std::string& note, std::string& error)>;

// Qt needs an application object for fonts: one running off screen, when none exists yet
// (nothing then); it lives as long as the pointer.
std::unique_ptr<QGuiApplication> EnsureFigureApplication();
