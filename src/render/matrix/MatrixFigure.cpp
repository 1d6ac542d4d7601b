/*
 * Composes the matrix picture and an optional legend into one figure. Measure stores both sizes,
 * and Draw relies on them to place the legend and to decide whether there is one. Both pause the
 * hover first, so that it affects neither the sizes nor the picture.
 */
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
        : matrix_(matrix), set_(matrix.HoveredSet()), column_(matrix.HoveredColumn()) {
        // The old hover was saved by the initialisers above, before this clears it.
        matrix_.SetHover(-1, -1);
    }
    // Runs on every way out of the scope, so an exception also restores the hover.
    ~CHoverPause() { matrix_.SetHover(set_, column_); }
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
    matrixSize_ = workspace_.collection.visibleSets.None() ? CSize{} : renderer_.Measure(measuring);
    const std::vector<int> visible = CSetLegend::VisibleSets(workspace_.collection);
    legendSize_ = labels_ && visible.size() > 1
                      ? CSetLegend(workspace_.collection, visible).Measure(dc, matrixSize_.cy)
                      : CSize{};
    return {matrixSize_.cx + 2 * kMargin + legendSize_.cx,
            std::max(matrixSize_.cy + 2 * kMargin, legendSize_.cy)};
}

void CMatrixFigure::Draw(CDrawContext& dc) {
    const CHoverPause pause(workspace_.matrix);
    const CPoint origin = MatrixOrigin();
    // The renderer draws from its own origin; this wrapper shifts it past the margin.
    COffsetDrawContext matrix(dc, origin.x, origin.y);
    renderer_.Draw(matrix, renderer_.WholeWindow());
    // A zero width means Measure decided on no legend.
    if (legendSize_.cx > 0) {
        CSetLegend(workspace_.collection, CSetLegend::VisibleSets(workspace_.collection))
            .Draw(dc, origin.x + matrixSize_.cx + kMargin, origin.y, matrixSize_.cy);
    }
}
