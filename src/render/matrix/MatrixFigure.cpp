/*
 * Composes the matrix caption and lays out the figure in two passes. Measure stores the sizes of
 * the matrix, the legend and the caption, and Draw places the parts from the stored matrix and
 * legend sizes. Both passes go through the same layout and renderer, so the cell size, look and
 * caption must be settled before Measure.
 */
#include "render/matrix/MatrixFigure.h"

#include <algorithm>

#include "core/import/CLocaleNumbers.h"
#include "core/matrix/ColumnOrder.h"
#include "render/draw/MeasuringDrawContext.h"
#include "render/draw/OffsetDrawContext.h"
#include "render/draw/TextElide.h"
#include "render/frames/SetLegend.h"

// The renderer is constructed from layout_, so layout_ has to stay declared before it.
CMatrixFigure::CMatrixFigure(CWorkspace& workspace, int cellSize, bool labels)
    : workspace_(workspace),
      labels_(labels),
      layout_(workspace.matrix),
      renderer_(workspace, layout_) {
    layout_.SetCellSize(cellSize);
}

std::string MatrixCaption(const CWorkspace& workspace) {
    const CPermMatrix& matrix = workspace.matrix;
    const std::vector<int> visible = CSetLegend::VisibleSets(workspace.collection);
    std::string sets;
    // Five visible sets are still named one by one; six give "6 sets".
    if (visible.size() <= 5) {
        for (int k : visible) {
            sets += (sets.empty() ? "" : ", ") + workspace.collection.GetSet(k)->name;
        }
    } else {
        sets = std::to_string(visible.size()) + " sets";
    }
    const CIntersectionSummary summary = matrix.Summary();
    return sets + "; " +
           (matrix.GetCountMode() == CountMode::Inclusive ? "inclusive" : "exclusive") +
           " counts; " + WithThousands(summary.shownColumns) + " of " +
           WithThousands(summary.totalColumns) + " intersections shown, " +
           WithThousands(summary.shownElements) + " of " + WithThousands(summary.totalElements) +
           " elements; columns " + ColumnOrderInfo(matrix.GetColumnOrder()).label;
}

void CMatrixFigure::SetCaption(const std::string& caption) {
    caption_ = caption;
    // Only the counts flag changes, and an empty caption turns it back on. A later SetLook
    // replaces the whole look, this flag included, so the caption has to be set after it.
    CMatrixLook look = layout_.Look();
    look.counts = caption.empty();
    layout_.SetLook(look);
}

int CMatrixFigure::CaptionTop() const {
    return kMargin + matrixSize_.cy + kMargin;
}

CSize CMatrixFigure::Measure(CDrawContext& dc) {
    CMeasuringDrawContext measuring(dc);
    matrixSize_ = workspace_.collection.visibleSets.None() ? CSize{} : renderer_.Measure(measuring);
    const std::vector<int> visible = CSetLegend::VisibleSets(workspace_.collection);
    // Follows the matrix's measurement because that height bounds the legend. A zero width tells
    // Draw to leave the legend out.
    legendSize_ = labels_ && visible.size() > 1
                      ? CSetLegend(workspace_.collection, visible).Measure(dc, matrixSize_.cy)
                      : CSize{};
    captionHeight_ =
        caption_.empty() ? 0 : dc.GetTextExtent(caption_, CMatrixRenderer::TextFont()).cy + kMargin;
    // A 600 by 400 matrix with a 120 by 380 legend and a caption height of 25 gives 740 by 445.
    return {matrixSize_.cx + 2 * kMargin + legendSize_.cx,
            std::max(matrixSize_.cy + 2 * kMargin, legendSize_.cy) + captionHeight_};
}

void CMatrixFigure::Draw(CDrawContext& dc) {
    const CPoint origin = MatrixOrigin();
    // The renderer's picture is shifted by the margin here, while the legend and the caption take
    // figure coordinates on dc itself.
    COffsetDrawContext matrix(dc, origin.x, origin.y);
    renderer_.Draw(matrix, renderer_.WholeWindow());
    if (legendSize_.cx > 0) {
        CSetLegend(workspace_.collection, CSetLegend::VisibleSets(workspace_.collection))
            .Draw(dc, origin.x + matrixSize_.cx + kMargin, origin.y, matrixSize_.cy);
    }
    if (!caption_.empty()) {
        // Cut in its middle rather than reach past the matrix and its legend.
        const int width = matrixSize_.cx + legendSize_.cx;
        dc.TextOut(origin.x, CaptionTop(),
                   ElideInMiddle(dc, "", caption_, "", CMatrixRenderer::TextFont(), width),
                   CMatrixRenderer::TextFont(), kBlack, CTextAlign{});
    }
}
