#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QPainter;

// The picture formats of figures: PNG images, SVG drawings and PDF pages (vector, one page
// the size of the figure).
enum class FigureFormat { kPng, kSvg, kPdf };

// The format that a file name's extension asks for (case-insensitive); nothing for others.
std::optional<FigureFormat> FigureFormatOf(const std::string& path);

// Paints the figure in figure pixels on a painter that covers width x height of them, on
// white. Returns false with a one-line message in error when it cannot paint.
using FigurePainter = std::function<bool(QPainter& painter, std::string& error)>;

// How the Export Figure dialog asks for a figure: at the size the view gives it, or
// widthMm wide on paper at dpi pixels per inch, and with a caption line or without.
struct CFigureLayout {
    double widthMm = 0;
    int dpi = 300;
    bool caption = false;
    friend bool operator==(const CFigureLayout&, const CFigureLayout&) = default;
};

struct CFigure;
// Makes a figure anew for a layout; false with a one-line message in error when it cannot
// be made so (the matrix's columns do not fit the width).
using FigureRelayout =
    std::function<bool(const CFigureLayout& layout, CFigure& figure, std::string& error)>;

// A figure that a view offers: its natural size in figure pixels and how to paint it.
struct CFigure {
    QString title;
    int width = 0;
    int height = 0;
    FigurePainter paint;
    // Called once the figure is made, e.g. to lay a window out again after the figure laid
    // the view out at its own size.
    std::function<void()> done;
    // The caption line --caption auto gives the figure; empty when it has none.
    std::string caption;
    // A figure that lays itself out for a page width, and puts its caption in place of what
    // it shows otherwise (the matrix's counts); without it a caption goes under the figure
    // and no width on paper is offered.
    FigureRelayout relayout;
    // The pixels per inch the figure was laid out for on paper; 0 for a figure of the screen.
    int dpi = 0;
};

struct CFigureRequest {
    FigureFormat format = FigureFormat::kPng;
    int width = 0;
    int height = 0;
    int scale = 1;  // device pixels per figure pixel (PNG only)
    QString title;
    // The pixels per inch of a figure laid out for a page width: the PNG records it, and the
    // SVG's and the PDF's page take the width on paper it gives. 0: a figure of the screen
    // (a PDF point per pixel).
    int dpi = 0;
};

// Makes the figure in memory, so that nothing is written when painting fails.
bool MakeFigure(const CFigureRequest& request, const FigurePainter& paint, QByteArray& bytes,
                std::string& error);

// Makes the figure and writes it through SaveWholeFile: a failed write leaves an earlier
// file intact, and error names the reason.
bool SaveFigure(const std::string& path, const CFigureRequest& request, const FigurePainter& paint,
                std::string& error, const std::vector<std::string>& inputs = {});

// The face that figures use for every text, from fonts-liberation2 (metric twin of Arial),
// so that a figure is the same on every machine.
inline constexpr const char* kFigureFontFace = "Liberation Sans";
