#pragma once

#include <string>

#include "core/model/Workspace.h"
#include "render/draw/DrawContext.h"
#include "render/matrix/MatrixRenderer.h"

// The caption --caption auto gives: the sets, the counting mode, how many intersections
// and elements are shown of how many, and the columns' order.
std::string MatrixCaption(const CWorkspace& workspace);

// The whole permutation matrix as a figure: every shown column and visible row with the
// column labels, header rows, set labels and counts at a given cell size (the view's),
// drawn by the matrix renderer on a layout of its own without the pointer's hover, inside
// a white margin, and with labels a legend of colours beside it when more than one set is
// shown, in as many columns as keep it within the matrix's height. With a band attribute
// chosen, the matrix draws its band under the size bars, as the window does.
class CMatrixFigure {
public:
    static constexpr int kMargin = 10;

    CMatrixFigure(CWorkspace& workspace, int cellSize, bool labels);

    // The looks of the view the figure shows (its cell style, bands and label width).
    void SetLook(const CMatrixLook& look) { layout_.SetLook(look); }
    // A line under the matrix in place of its counts; none when empty.
    void SetCaption(const std::string& caption);

    // Measures on dc (drawing nothing) and returns the figure's size.
    CSize Measure(CDrawContext& dc);
    // The whole figure; Measure must have come first, on a context of the same kind.
    void Draw(CDrawContext& dc);
    // Where the matrix's own picture starts in the figure.
    CPoint MatrixOrigin() const { return {kMargin, kMargin}; }
    CSize MatrixSize() const { return matrixSize_; }

private:
    CWorkspace& workspace_;
    bool labels_;
    CMatrixLayout layout_;
    CMatrixRenderer renderer_;
    CSize matrixSize_;
    CSize legendSize_;
    std::string caption_;
    int captionHeight_ = 0;
    int CaptionTop() const;
};
