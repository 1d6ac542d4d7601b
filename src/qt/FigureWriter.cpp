/*
 * Turns a figure into the bytes of a PNG, SVG or PDF document and saves them. The caller's paint
 * callback draws the same way for each format; only the device behind the QPainter differs, and
 * the background is filled white first. The document is built completely in memory, SVG text is
 * then cleaned of characters XML forbids, and only a successful result is handed on to be written,
 * so a failed painting never touches the target path.
 */
#include "qt/FigureWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>

#include "qt/PngEncoder.h"
#include "qt/SaveWholeFile.h"

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) {
        return false;
    }
    // The size check above keeps the start iterator from falling before the beginning of text.
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<long>(tail.size()),
                      [](char a, char b) {
                          // tolower is undefined for negative values, which a plain char holding a
                          // non-ASCII byte of a path can have.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool PaintWhite(QPainter& painter, const CFigureRequest& request, const FigurePainter& paint,
                std::string& error) {
    // A new QImage has uninitialised pixels, and SVG and PDF pages have no background of their
    // own, so the fill must come before paint.
    painter.fillRect(0, 0, request.width, request.height, Qt::white);
    return paint(painter, error);
}

bool MakePng(const CFigureRequest& request, const FigurePainter& paint, QBuffer& buffer,
             std::string& error) {
    const int scale = std::max(1, request.scale);
    QImage image(request.width * scale, request.height * scale, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "the picture is too large to be made in memory";
        return false;
    }
    // The painter keeps working in figure units while the image holds more pixels: a 100 x 50
    // figure at scale 2 is painted as 100 x 50 into 200 x 100 pixels.
    image.setDevicePixelRatio(scale);
    {
        // The inner scope ends the painter before the image is encoded.
        QPainter painter(&image);
        if (!PaintWhite(painter, request, paint, error)) {
            return false;
        }
    }
    QByteArray png;
    if (!EncodePng(image, png, error, request.dpi)) {
        return false;
    }
    return buffer.write(png) == png.size();
}

// XML 1.0 allows tab, line feed and carriage return of the control characters, and neither
// U+FFFE nor U+FFFF, not even as character references.
bool IsXmlCharacter(char32_t c) {
    return (c >= 0x20 && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF) || c == '\t' || c == '\n' ||
           c == '\r';
}

// A name with a control character in it (from a file name, or a session written by hand)
// would make the whole document ill-formed; such characters become U+FFFD, whether the
// generator wrote them as they are or as character references.
QByteArray WithXmlCharactersOnly(const QByteArray& svg) {
    QByteArray safe;
    safe.reserve(svg.size());
    for (qsizetype i = 0; i < svg.size(); ++i) {
        const auto c = static_cast<unsigned char>(svg[i]);
        if (c < 0x20 && !IsXmlCharacter(c)) {
            safe += "\xEF\xBF\xBD";
            continue;
        }
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8; the mask 0xFE drops the last bit
        // so that one test matches both. U+FFFD, ending in BD, does not match.
        if (c == 0xEF && i + 2 < svg.size() && static_cast<unsigned char>(svg[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(svg[i + 2]) & 0xFE) == 0xBE) {
            safe += "\xEF\xBF\xBD";
            i += 2;
            continue;
        }
        if (c == '&' && i + 2 < svg.size() && svg[i + 1] == '#') {
            const qsizetype end = svg.indexOf(';', i);
            const bool hex = svg[i + 2] == 'x' || svg[i + 2] == 'X';
            // For "&#x1;" the prefix is three characters and digits is "1"; for "&#11;" it is two
            // and digits is "11". Both name forbidden characters and are replaced, while "&#9;", a
            // tab, is copied unchanged.
            const QByteArray digits = svg.mid(i + (hex ? 3 : 2), end - i - (hex ? 3 : 2));
            bool ok = false;
            const uint value = digits.toUInt(&ok, hex ? 16 : 10);
            if (end > 0 && ok && !IsXmlCharacter(value)) {
                safe += "&#xFFFD;";
                // The loop's own increment then steps past the semicolon.
                i = end;
                continue;
            }
        }
        safe += static_cast<char>(c);
    }
    return safe;
}

bool MakeSvg(const CFigureRequest& request, const FigurePainter& paint, QBuffer& buffer,
             std::string& error) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize({request.width, request.height});
    // A view box equal to the size makes one user unit one figure pixel.
    svg.setViewBox(QRect(0, 0, request.width, request.height));
    if (request.dpi > 0) {
        svg.setResolution(request.dpi);
    }
    svg.setTitle(request.title);
    // Size, view box, resolution and title must be set before painting starts. Declared after svg,
    // the painter is destroyed first, which completes the document in the buffer.
    QPainter painter(&svg);
    return PaintWhite(painter, request, paint, error);
}

// One page of exactly the figure's size, at 72 dots per inch so that a figure pixel is a
// point, or for a figure laid out for a page at its dpi, so that the page is as wide as it
// was laid out for.
bool MakePdf(const CFigureRequest& request, const FigurePainter& paint, QBuffer& buffer,
             std::string& error) {
    constexpr int kPointsPerInch = 72;
    const int dpi = request.dpi > 0 ? request.dpi : kPointsPerInch;
    // Points per figure pixel: at 300 dpi this is 0.24, so a figure 600 pixels wide gets a page of
    // 144 points, or 2 inches, which at that resolution is again 600 units for the painter.
    const double points = static_cast<double>(kPointsPerInch) / dpi;
    QPdfWriter pdf(&buffer);
    pdf.setResolution(dpi);
    // ExactMatch keeps the page from being swapped for a standard size of nearly the same
    // dimensions.
    pdf.setPageSize(QPageSize(QSizeF(request.width * points, request.height * points),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(request.title);
    pdf.setCreator("Tavrin");
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = "the PDF page could not be started";
        return false;
    }
    const bool painted = PaintWhite(painter, request, paint, error);
    painter.end();
    return painted;
}

}  // namespace

// Only the ending counts, in either case: "a.PDF" is a PDF, "a.pdf.bak" is none of the three.
std::optional<FigureFormat> FigureFormatOf(const std::string& path) {
    if (EndsWithNoCase(path, ".png")) {
        return FigureFormat::kPng;
    }
    if (EndsWithNoCase(path, ".svg")) {
        return FigureFormat::kSvg;
    }
    if (EndsWithNoCase(path, ".pdf")) {
        return FigureFormat::kPdf;
    }
    return std::nullopt;
}

// Use bytes only when this returns true; after a failed painting they can hold a partial document.
bool MakeFigure(const CFigureRequest& request, const FigurePainter& paint, QByteArray& bytes,
                std::string& error) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool made = false;
    switch (request.format) {
        case FigureFormat::kPng:
            made = MakePng(request, paint, buffer, error);
            break;
        case FigureFormat::kSvg:
            made = MakeSvg(request, paint, buffer, error);
            break;
        case FigureFormat::kPdf:
            made = MakePdf(request, paint, buffer, error);
            break;
    }
    if (made && request.format == FigureFormat::kSvg) {
        // The buffer writes straight into bytes, so it is closed before bytes is replaced.
        buffer.close();
        bytes = WithXmlCharactersOnly(bytes);
    }
    if (made && bytes.isEmpty()) {
        error = "the picture could not be made";
        return false;
    }
    return made;
}

bool SaveFigure(const std::string& path, const CFigureRequest& request, const FigurePainter& paint,
                std::string& error, const std::vector<std::string>& inputs) {
    QByteArray bytes;
    if (!MakeFigure(request, paint, bytes, error)) {
        return false;
    }
    // The view carries an explicit length because PNG and PDF data can contain zero bytes; it
    // borrows from the local array, which outlives the call.
    return SaveWholeFile(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error,
        inputs);
}
