#include "qt/MatrixPageFit.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/import/CLocaleNumbers.h"
#include "qt/QtDrawContext.h"
#include "qt/ViewFigures.h"
#include "render/matrix/MatrixRenderer.h"

std::optional<double> ParsePageWidth(const std::string& text) {
    const auto unit = text.find_first_not_of("0123456789.");
    if (unit == std::string::npos || unit == 0) {
        return std::nullopt;
    }
    const std::optional<double> number = ParseNumber(std::string_view(text).substr(0, unit));
    if (!number || *number <= 0 || *number > 10000) {
        return std::nullopt;
    }
    const double value = *number;
    const std::string suffix = text.substr(unit);
    if (suffix != "mm" && suffix != "in") {
        return std::nullopt;
    }
    return suffix == "in" ? value * kMillimetresPerInch : value;
}

int MatrixSetLabelLineHeight() {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CQtDrawContext dc(painter);
    dc.SetFigureFonts(true);
    return dc.GetTextExtent("[0] Ag", CMatrixRenderer::TextFont()).cy;
}

std::optional<CMatrixPageFit> FitMatrixToPage(CWorkspace& workspace, double widthMm, int dpi,
                                              int naturalCell, bool labels, const CMatrixLook& look,
                                              const std::string& caption, std::string& error) {
    CMatrixPageFit fit;
    fit.width = static_cast<int>(std::lround(widthMm / kMillimetresPerInch * dpi));
    fit.scale = dpi / kFigureDrawingDpi;
    const double width = fit.width / fit.scale;
    // Rows as low as 1 mm: their labels take a font that fits the row (the renderer's row
    // font), so the labels no longer bound the cells.
    const int smallestCell = static_cast<int>(std::ceil(kFigureDrawingDpi / kMillimetresPerInch));
    const int columns = workspace.matrix.GetVisibleColumnCount();
    const CSize atNatural = MatrixFigureSize(workspace, naturalCell, labels, look, caption);
    const double fixed = atNatural.cx - static_cast<double>(columns) * naturalCell;
    int cell = columns > 0 ? static_cast<int>((width - fixed) / columns) : naturalCell;
    cell = std::min(cell, naturalCell);
    // A lower figure may flow its legend into more columns, which the natural size did not
    // hold: smaller cells until the whole figure fits the width.
    while (cell >= smallestCell &&
           MatrixFigureSize(workspace, cell, labels, look, caption).cx > width) {
        --cell;
    }
    if (cell < smallestCell) {
        // Counted at the smallest cells, with the legend as that low a figure lays it out.
        const double fixedAtSmallest =
            MatrixFigureSize(workspace, smallestCell, labels, look, caption).cx -
            static_cast<double>(columns) * smallestCell;
        const int fitting =
            std::clamp(static_cast<int>((width - fixedAtSmallest) / smallestCell), 0, columns);
        // With a point whatever the locale, as the width is typed.
        error = "at " + FormatGeneral(widthMm, 6) + " mm only " + std::to_string(fitting) +
                " of the " + std::to_string(columns) + " shown intersections fit";
        return std::nullopt;
    }
    fit.cellSize = cell;
    const CSize size = MatrixFigureSize(workspace, fit.cellSize, labels, look, caption);
    fit.height = std::max(1, static_cast<int>(std::ceil(size.cy * fit.scale)));
    return fit;
}
