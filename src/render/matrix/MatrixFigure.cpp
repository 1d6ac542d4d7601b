#include "render/matrix/MatrixFigure.h"

#include <algorithm>

#include "render/draw/MeasuringDrawContext.h"
#include "render/draw/OffsetDrawContext.h"
#include "render/frames/SetLegend.h"

namespace {

// The pointer's hover is no part of a figure; the matrix gets it back afterwards.
class CHoverPause {
public:
    explicit CHoverPause(CPermMatrix& matrix)
        : matrix_(matrix), set_(matrix.hoverSet), column_(matrix.hoverColumn) {
        matrix_.hoverSet = -1;
        matrix_.hoverColumn = -1;
    }
    ~CHoverPause() {
        matrix_.hoverSet = set_;
        matrix_.hoverColumn = column_;
    }
    CHoverPause(const CHoverPause&) = delete;
    CHoverPause& operator=(const CHoverPause&) = delete;

private:
    CPermMatrix& matrix_;
    int set_;
    int column_;
};

}  // namespace

CMatrixFigure::CMatrixFigure(CWorkspace& workspace, bool labels)
    : workspace_(workspace), labels_(labels), renderer_(workspace) {}

CSize CMatrixFigure::Measure(CDrawContext& dc) {
    const CHoverPause pause(workspace_.matrix);
    CMeasuringDrawContext measuring(dc);
    renderer_.Draw(measuring, 0);
    const CPermMatrix& m = workspace_.matrix;
    matrixSize_ = {renderer_.ContentWidth(),
                   m.gridTop + workspace_.collection.CountVisible() * m.cellSize};
    if (workspace_.collection.visibleSets.None()) {
        matrixSize_ = {};
    }
    const std::vector<int> visible = CSetLegend::VisibleSets(workspace_.collection);
    legendSize_ = labels_ && visible.size() > 1
                      ? CSetLegend(workspace_.collection, visible).Measure(dc)
                      : CSize{};
    return {matrixSize_.cx + 2 * kMargin + legendSize_.cx,
            std::max(matrixSize_.cy + 2 * kMargin, legendSize_.cy)};
}

void CMatrixFigure::Draw(CDrawContext& dc) {
    const CHoverPause pause(workspace_.matrix);
    const CPoint origin = MatrixOrigin();
    COffsetDrawContext matrix(dc, origin.x, origin.y);
    renderer_.Draw(matrix, matrixSize_.cx);
    if (legendSize_.cx > 0) {
        CSetLegend(workspace_.collection, CSetLegend::VisibleSets(workspace_.collection))
            .Draw(dc, origin.x + matrixSize_.cx + kMargin, origin.y);
    }
}
