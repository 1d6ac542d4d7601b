/*
 * Turns a render command line into one picture: the words become a CRenderRequest, FindView
 * supplies the view's painter, sizer and caption, and MakeFigure runs the painter to fill the
 * bytes that are then written out. Without --size the sizer must run before the painter, because
 * for the matrix it leaves in the request the cell size and scale that painting reads back. An
 * application object has to exist before sizing or drawing. Requests that do not suit a view
 * mostly end in RefuseCommandLine, failures of drawing or writing in Fail.
 */
#include "cli/RenderCommand.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>

#include "cli/DiagramRenderViews.h"
#include "cli/MatrixCommands.h"
#include "cli/RankCommand.h"
#include "core/import/CLocaleNumbers.h"
#include "core/options/PixelSize.h"
#include "qt/MatrixPageFit.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"
#include "qt/ViewFigures.h"
#include "render/matrix/MatrixFigure.h"
#include "render/matrix/MatrixRenderer.h"

namespace {

constexpr int kFailure = 2;

int Fail(CCliContext& context, const std::string& message) {
    context.err << "tavrin-cli: " << message << '\n';
    return kFailure;
}

// Width and height change only when the whole text parses, so a bad size leaves the defaults in
// place.
bool ParseSize(const std::string& text, CRenderRequest& request) {
    const std::optional<CPixelSize> size = ParsePixelSize(text);
    if (size) {
        request.width = size->width;
        request.height = size->height;
    }
    return size.has_value();
}

// Reads the view's name first, then options and set names in any order; a repeated option keeps
// its last value. Rules that involve two options wait until the loop is over, so they hold
// whichever option comes first.
std::optional<CRenderRequest> ParseRequest(const std::vector<std::string>& args,
                                           std::string& error) {
    CRenderRequest request;
    if (args.empty()) {
        error = "render: which view?";
        return std::nullopt;
    }
    request.view = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        // An option that is the last word has no value, so it misses its own branch and reaches
        // the test for leading dashes below: "fan --out" is refused as an unexpected --out. With a
        // word after it, an option takes that word whatever it looks like, even one with dashes of
        // its own.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--out" && hasValue) {
            request.out = args[++i];
        } else if (args[i] == "--format" && hasValue) {
            request.formatName = args[++i];
        } else if (args[i] == "--size" && hasValue) {
            if (!ParseSize(args[++i], request)) {
                error = "render: --size wants WxH, e.g. 1200x800";
                return std::nullopt;
            }
            request.sized = true;
        } else if (args[i] == "--width" && hasValue) {
            const std::optional<double> millimetres = ParsePageWidth(args[++i]);
            if (!millimetres) {
                error = "render: --width wants a width on paper, e.g. 180mm or 7in";
                return std::nullopt;
            }
            request.widthMm = *millimetres;
        } else if (args[i] == "--dpi" && hasValue) {
            const std::string& value = args[++i];
            const auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), request.dpi);
            // from_chars stops at the first character that is not part of the number, so the end
            // has to be compared too: "300x" would otherwise pass as 300. Both limits, 50 and
            // 2400, are accepted.
            if (failure != std::errc() || end != value.data() + value.size() || request.dpi < 50 ||
                request.dpi > 2400) {
                error = "render: --dpi wants 50 to 2400 pixels per inch, not " + value;
                return std::nullopt;
            }
            request.dpiGiven = true;
        } else if (args[i] == "--cells" && hasValue) {
            const std::string& value = args[++i];
            if (value != "dots" && value != "squares") {
                error = "render: --cells wants dots or squares, not " + value;
                return std::nullopt;
            }
            request.dots = value == "dots";
        } else if (args[i] == "--caption" && hasValue) {
            const std::string& value = args[++i];
            if (value != "auto" && value != "none") {
                error = "render: --caption wants auto or none, not " + value;
                return std::nullopt;
            }
            request.caption = value == "auto";
        } else if (args[i] == "--labels" && hasValue) {
            const std::string& value = args[++i];
            if (value != "on" && value != "off") {
                error = "render: --labels wants on or off, not " + value;
                return std::nullopt;
            }
            request.labels = value == "on";
        } else if (args[i] == "--rank" && hasValue) {
            const std::string& value = args[++i];
            if (value != "pairs" && value != "triples") {
                error = "render: --rank wants pairs or triples, not " + value;
                return std::nullopt;
            }
            request.rankTriples = value == "triples";
        } else if (args[i] == "--criterion" && hasValue) {
            const std::optional<int> criterion = RankingCriterionByName(args[++i]);
            if (!criterion) {
                // i has already moved on to the value, so args[i] is the refused name and not the
                // option.
                error = "render: unknown criterion " + args[i];
                return std::nullopt;
            }
            request.criterion = *criterion;
        } else if (args[i] == "--universe" && hasValue) {
            const std::optional<long> universe =
                ParseWholeNumber<long>(args[++i], 1, 999999999999L);
            if (!universe) {
                error = "render: --universe wants a count of at least 1, got " + args[i];
                return std::nullopt;
            }
            request.universe = *universe;
        } else if (args[i] == "--attribute" && hasValue) {
            request.attribute = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            // As every word with leading dashes ends here, a set whose name begins with two dashes
            // cannot be named on this command line.
            error = "render: unexpected " + args[i];
            return std::nullopt;
        } else {
            request.sets.push_back(args[i]);
        }
    }
    // Standard output has no extension: --format names the format, PNG when it does not.
    if (request.widthMm > 0 && request.sized) {
        error = "render: --width and --size do not go together";
        return std::nullopt;
    }
    // From here on a widthMm above 0 implies the matrix view and no --size, so the view's sizer is
    // sure to run and apply the width.
    if (request.widthMm > 0 && request.view != "matrix") {
        error = "render: --width is for the matrix";
        return std::nullopt;
    }
    // dpi has a default of 300, so its value alone cannot tell whether --dpi was given; dpiGiven
    // can.
    if (request.dpiGiven && request.widthMm <= 0) {
        error = "render: --dpi goes with --width";
        return std::nullopt;
    }
    // --format is turned into an extension, "svg" into ".svg", so that one function judges both
    // forms. It wins over the file name: --out a.png --format svg asks for an SVG drawing in
    // a.png. Only when it is absent does "-" mean PNG.
    const std::optional<FigureFormat> format = !request.formatName.empty()
                                                   ? FigureFormatOf("." + request.formatName)
                                               : request.out == "-" ? FigureFormat::kPng
                                                                    : FigureFormatOf(request.out);
    if (!format) {
        error = request.formatName.empty()
                    ? "render: --out wants a file ending in .png, .svg or .pdf, or -"
                    : "render: --format wants png, svg or pdf, not " + request.formatName;
        return std::nullopt;
    }
    request.format = *format;
    // rankTriples starts as true, so the odds ratio needs --rank pairs written out. The test does
    // not look at the view and applies to all of them.
    if (request.rankTriples && !HasTripleForm(request.criterion)) {
        error = "render: the odds ratio is for pairs only";
        return std::nullopt;
    }
    return request;
}

// The looks --cells asks for.
CMatrixLook FigureLook(const CRenderRequest& request) {
    CMatrixLook look;
    look.cells = request.dots ? MatrixCellStyle::kDotsAndLines : MatrixCellStyle::kGreySquares;
    return look;
}

// The --caption auto line of a matrix figure, empty without it.
std::string FigureCaption(CCliContext& context, const CRenderRequest& request) {
    return request.caption ? MatrixCaption(context.workspace) : std::string();
}

// Rebuilds the matrix, then sizes its cells from the measurements of a first draw at the
// picture's size, as the matrix view does before it paints. Returns the cell size, 0 when
// the request does not suit the matrix.
int PaintMatrixAtSize(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                      std::string& error) {
    if (!request.sets.empty()) {
        error = "render: matrix takes no sets, got " + request.sets.front();
        return 0;
    }
    CWorkspace& workspace = context.workspace;
    // The matrix must be built before the layout and the renderer are set up on it and measure it.
    BuiltMatrix(context);
    CMatrixLayout layout(workspace.matrix);
    layout.SetLook(FigureLook(request));
    CMatrixRenderer renderer(workspace, layout);
    {
        // Only the measurements of this picture are wanted. The inner block ends the measuring
        // painter before the image it paints on goes away, and both before the real drawing
        // starts.
        QImage scratch(request.width, request.height, QImage::Format_RGB32);
        QPainter measuring(&scratch);
        CQtDrawContext dc(measuring);
        dc.SetFigureFonts(true);
        renderer.Measure(dc);
    }
    layout.ComputeCellSize(request.width, request.height);
    // What the renderer cached about text on the scratch picture is dropped here, so the final
    // drawing does not reuse it on another painter.
    renderer.ClearTextCache();
    CQtDrawContext dc(painter);
    dc.SetFigureFonts(true);
    renderer.Draw(dc, {0, 0, request.width, request.height});
    return layout.CellSize();
}

bool PaintMatrix(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                 std::string& error) {
    return PaintMatrixAtSize(context, request, painter, error) > 0;
}

// Without --size: the cells the view would take at 1200 x 800 (10 pixels at least, and a
// line of the set labels), and a picture that holds every shown column and visible row.
bool PaintWholeMatrix(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                      std::string& error) {
    if (!request.sized) {
        BuiltMatrix(context);
        // The drawing is laid out in its own pixels with cells of matrixCellSize, and the scale
        // turns those into figure pixels. Both numbers were left in the request by
        // NaturalMatrixSize, and the scale stays 1 unless --width was given.
        painter.scale(request.figureScale, request.figureScale);
        PaintMatrixFigure(painter, context.workspace, request.matrixCellSize, request.labels,
                          FigureLook(request), FigureCaption(context, request));
        return true;
    }
    return PaintMatrix(context, request, painter, error);
}

// A figure --width wide on paper at --dpi (see FitMatrixToPage); refused when even the
// smallest cells do not fit, saying how many columns would and how to show fewer.
bool FitMatrixToWidth(CCliContext& context, CRenderRequest& request, std::string& error) {
    // The cell size handed in is the natural one, and the fit may replace it. Cell size, scale,
    // width and height belong together: taking over only some of them would make the picture and
    // its drawing disagree.
    const std::optional<CMatrixPageFit> fit = FitMatrixToPage(
        context.workspace, request.widthMm, request.dpi, request.matrixCellSize, request.labels,
        FigureLook(request), FigureCaption(context, request), error);
    if (!fit) {
        // The prefix is added here because RunRenderCommand passes on a sizer's message unchanged.
        error = "render: " + error + "; show fewer with --top-columns, --min-count or --degree";
        return false;
    }
    request.matrixCellSize = fit->cellSize;
    request.figureScale = fit->scale;
    request.width = fit->width;
    request.height = fit->height;
    return true;
}

// Finds the natural cell size by drawing the matrix once on a scratch picture, then asks how large
// a figure with such cells is. Set names are refused first, which leaves PaintMatrixAtSize no
// reason to refuse, so its result is used purely as a size.
bool NaturalMatrixSize(CCliContext& context, CRenderRequest& request, std::string& /*note*/,
                       std::string& error) {
    if (!request.sets.empty()) {
        error = "render: matrix takes no sets, got " + request.sets.front();
        return false;
    }
    // Without --size the request still holds its starting 1200 x 800, and the copy passes that to
    // the trial drawing while the request stays free to receive the final size.
    CRenderRequest view = request;
    view.sized = true;
    int cellSize = 0;
    {
        QImage scratch(view.width, view.height, QImage::Format_RGB32);
        QPainter painter(&scratch);
        cellSize = PaintMatrixAtSize(context, view, painter, error);
    }
    // A row must hold one line of its set label: if the trial gave cells of 9 pixels and a label
    // line took 14, the cells would become 14.
    request.matrixCellSize = std::max(cellSize, MatrixSetLabelLineHeight());
    if (request.widthMm > 0) {
        return FitMatrixToWidth(context, request, error);
    }
    const CSize size = MatrixFigureSize(context.workspace, request.matrixCellSize, request.labels,
                                        FigureLook(request), FigureCaption(context, request));
    // At least one pixel each way, so that a matrix with nothing to show still gives a picture
    // size that can be created.
    request.width = std::max(1, size.cx);
    request.height = std::max(1, size.cy);
    return true;
}

// For views that fill whatever area they get: the request keeps its starting size of 1200 x 800.
bool DefaultSize(CCliContext& /*context*/, CRenderRequest& /*request*/, std::string& /*note*/,
                 std::string& /*error*/) {
    return true;
}

// The caption line --caption auto puts under a view's figure; empty with a message in
// error when the request does not suit the view.
using ViewCaption =
    std::function<std::string(CCliContext&, const CRenderRequest&, std::string& error)>;

// One row of the table of views. paint and size are called without a test and must be set; caption
// may be empty, and RunRenderCommand tests it before calling.
struct CView {
    const char* name;
    ViewPainter paint;
    ViewSizer size;
    // None for the matrix, whose caption replaces its counts, and for the overview.
    ViewCaption caption;
};

// Returns a pointer into a table that lives until the program ends and is never changed, so
// callers may keep it. An unknown name gives null. A new view needs a row here.
const CView* FindView(const std::string& name) {
    static const std::vector<CView> views = {
        // matrix view
        {"matrix", PaintWholeMatrix, NaturalMatrixSize, {}},
        // views of the sets and their diagrams
        {"overview", PaintOverviewView, NaturalOverviewSize, {}},
        {"fan", PaintFanView, DefaultSize, DiagramViewCaption},
        {"venn", PaintVennView, DefaultSize, DiagramViewCaption},
        {"strip", PaintStripView, NaturalStripSize, StripViewCaption},
    };
    for (const CView& view : views) {
        if (view.name == name) {
            return &view;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<QGuiApplication> EnsureFigureApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return nullptr;
    }
    // Qt picks its platform while the application object is constructed, so the variable has to be
    // set before that. It replaces any value the environment already had.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv for as long as it exists, so they are
    // static and outlive this call.
    static int argc = 1;
    static char name[] = "tavrin-cli";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setFont(QFont(kFigureFontFace));
    return app;
}

int RunRenderCommand(CCliContext& context, const std::vector<std::string>& args) {
    std::string error;
    std::optional<CRenderRequest> request = ParseRequest(args, error);
    if (!request) {
        return RefuseCommandLine(context, error);
    }
    const CView* view = FindView(request->view);
    if (view == nullptr) {
        return RefuseCommandLine(context, "render: unknown view " + request->view);
    }
    if (!request->attribute.empty()) {
        if (request->view != "matrix") {
            return Fail(context, "render: --attribute is for the matrix");
        }
        if (context.workspace.attributes.FindColumn(request->attribute) < 0) {
            return Fail(context,
                        "render: --attribute: no attribute named '" + request->attribute + "'");
        }
        // Set before sizing, so that sizer and painter work from the same workspace. It stays set
        // there after the command ends.
        context.workspace.bandAttribute = request->attribute;
    }
    // Held to the end of the function, because sizing, captions and painting all need it. It is
    // null when an application was already running, which then stays the property of whoever made
    // it.
    const std::unique_ptr<QGuiApplication> app = EnsureFigureApplication();
    std::string note;
    // With --size the sizer is skipped, so whatever it would have refused has to be refused again
    // by the painter.
    if (!request->sized && !view->size(context, *request, note, error)) {
        return RefuseCommandLine(context, error);
    }
    if (!note.empty()) {
        context.err << "tavrin-cli: render: " << note << '\n';
    }
    // The caption's band lies under the view's picture, its lines wrapped to the picture's
    // width: added to a natural size, taken from one given by --size.
    std::string caption;
    int captionBand = 0;
    if (request->caption && request->view != "matrix") {
        if (!view->caption) {
            return RefuseCommandLine(
                context, "render: --caption is for the matrix, the diagrams and the strip");
        }
        caption = view->caption(context, *request, error);
        // Failure is told by the message and not by the empty caption.
        if (!error.empty()) {
            return RefuseCommandLine(context, error);
        }
        // With a band of 40, a natural 1200 x 800 becomes a figure of 1200 x 840 whose view keeps
        // 800. Under --size 1200x800 the figure stays at 800 and the view gets 760. In both cases
        // the band starts where the view ends.
        captionBand = CaptionBandHeight(caption, request->width);
        if (!request->sized) {
            // A given height must exceed the band, which leaves the view at least one row of
            // pixels.
            request->height += captionBand;
        } else if (request->height <= captionBand) {
            return RefuseCommandLine(context, "render: --size leaves no room for the caption");
        }
    }
    // The resolution goes along only for a figure with a width on paper; otherwise 0 is passed.
    const CFigureRequest figure{request->format,
                                request->width,
                                request->height,
                                1,
                                "Tavrin " + QString::fromStdString(request->view),
                                request->widthMm > 0 ? request->dpi : 0};
    QByteArray bytes;
    bool viewRefused = false;  // the request does not suit the view, rather than Qt failing
    const bool made = MakeFigure(
        figure,
        [&](QPainter& painter, std::string& paintError) {
            // The view gets a copy whose height leaves out the band, while the figure keeps its
            // full height. The copy also carries rankedStrip if sizing or captioning has filled
            // it, so the strip need not be ranked again.
            CRenderRequest above = *request;
            above.height -= captionBand;
            // The view may scale or move the painter or change its pens. Restoring the state puts
            // the caption band back into the figure's own pixels.
            painter.save();
            viewRefused = !view->paint(context, above, painter, paintError);
            painter.restore();
            if (!viewRefused && captionBand > 0) {
                PaintCaptionBand(painter, above.height, request->width, caption);
            }
            return !viewRefused;
        },
        bytes, error);
    if (!made) {
        // Messages from the views may carry the prefix already, while those from making the figure
        // may not; the test keeps it from appearing twice.
        const std::string message = error.rfind("render: ", 0) == 0 ? error : "render: " + error;
        return viewRefused ? RefuseCommandLine(context, message) : Fail(context, message);
    }
    // The length is passed explicitly because a PNG contains zero bytes, at which a plain C string
    // would end. The view points into bytes, which must stay unchanged until the write is done.
    const std::string_view picture(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!WriteCommandOutput(context, request->out, picture, error)) {
        return Fail(context, "render: cannot write " + request->out + ": " + error);
    }
    return 0;
}
