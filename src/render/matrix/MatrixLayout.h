#pragma once

#include <algorithm>
#include <optional>

#include "core/matrix/PermMatrix.h"
#include "render/matrix/MatrixHover.h"

// What lies at a point of the matrix.
enum class HitCode {
    Nothing,
    ColumnHeader,  // over a column, above the set rows
    SetLabel,      // over a set row right of the columns
    Cell,          // over a filled cell
};

// Something at a point of the matrix: the set of the row and the column, -1 where they do
// not apply (no set for a column header, no column for a set label).
struct CMatrixHit {
    HitCode code = HitCode::Nothing;
    int set = -1;
    int column = -1;
    friend bool operator==(const CMatrixHit&, const CMatrixHit&) = default;
};

// Where the matrix's parts land in its picture: the cell size, the band of the column
// labels above the header rows and the top of the set rows (gridTop), and the width of the
// set labels right of the columns. The renderer records the measured bands and widths on
// every draw; the view sizes the cells to its size and hit tests the pointer with them;
// a figure keeps a layout of its own.
class CMatrixLayout {
public:
    explicit CMatrixLayout(const CPermMatrix& matrix) : matrix_(matrix) {}

    int CellSize() const { return cellSize_; }
    void SetCellSize(int side) { cellSize_ = side; }
    int LabelBand() const { return labelBand_; }
    int GridTop() const { return gridTop_; }
    int SetLabelWidth() const { return setLabelWidth_; }
    // The measurements of a draw: the column labels' band, with the set rows starting below
    // it and the header rows; the widest set label.
    void SetLabelBand(int band) {
        labelBand_ = band;
        gridTop_ = band + HeaderHeight();
    }
    void SetGridTop(int top) { gridTop_ = top; }
    void SetSetLabelWidth(int width) { setLabelWidth_ = width; }
    // No draw has measured the matrix since it was rebuilt.
    void ForgetMeasurements();
    bool Measured() const { return gridTop_ != 0; }

    // Sizes the cells so that the shown columns and the visible sets fit the view, but
    // never below 10 pixels. Returns the inset the drawing applies to every cell (2).
    int ComputeCellSize(int viewWidth, int viewHeight);
    // The aggregation bars' band: tall enough to tell sizes apart, growing with the cells.
    static int AggregationBandHeight(int cellSize) { return std::max(60, 2 * cellSize); }
    // The header rows between the column labels and the first set row: glyphs, the
    // aggregation band and, comparing clusterings, the concordance row.
    int HeaderHeight() const;

    // What lies at the point; nothing over empty space or while no set is visible.
    std::optional<CMatrixHit> HitAt(int x, int y) const;
    // The row and shown column under the point; nothing while no set is visible.
    std::optional<CMatrixHover> HoverAt(int x, int y) const;

private:
    const CPermMatrix& matrix_;
    int cellSize_ = 30;
    int labelBand_ = 0;
    int gridTop_ = 0;
    int setLabelWidth_ = 0;
};
