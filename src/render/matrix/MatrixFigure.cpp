#include "render/matrix/MatrixFigure.h"

#include <algorithm>

#include "render/draw/MeasuringDrawContext.h"
#include "render/draw/OffsetDrawContext.h"
#include "render/frames/SetLegend.h"

CMatrixFigure::CMatrixFigure(CWorkspace& workspace, int cellSize, bool labels)
    : workspace_(workspace),
      labels_(labels),
      layout_(workspace.matrix),
      renderer_(workspace, layout_) {
    layout_.SetCellSize(cellSize);
}

CSize CMatrixFigure::Measure(CDrawContext& dc) {
    CMeasuringDrawContext measuring(dc);
    matrixSize_ = workspace_.collection.visibleSets.None() ? CSize{} : renderer_.Measure(measuring);
    const std::vector<int> visible = CSetLegend::VisibleSets(workspace_.collection);
    legendSize_ = labels_ && visible.size() > 1
                      ? CSetLegend(workspace_.collection, visible).Measure(dc, matrixSize_.cy)
                      : CSize{};
    return {matrixSize_.cx + 2 * kMargin + legendSize_.cx,
            std::max(matrixSize_.cy + 2 * kMargin, legendSize_.cy)};
}

void CMatrixFigure::Draw(CDrawContext& dc) {
    const CPoint origin = MatrixOrigin();
    COffsetDrawContext matrix(dc, origin.x, origin.y);
    renderer_.Draw(matrix, renderer_.WholeWindow());
    if (legendSize_.cx > 0) {
        CSetLegend(workspace_.collection, CSetLegend::VisibleSets(workspace_.collection))
            .Draw(dc, origin.x + matrixSize_.cx + kMargin, origin.y, matrixSize_.cy);
    }
}
