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

// How the cells of the set rows are drawn: grey squares darker for larger columns, or a dot
// per row (dark where the column's sets hold it, light elsewhere) with a line joining a
// column's dark dots.
enum class MatrixCellStyle { kGreySquares, kDotsAndLines };

// What the user chose of the matrix's looks; figures take the view's.
struct CMatrixLook {
    static constexpr int kSmallestBarBand = 60;
    static constexpr int kLargestBarBand = 240;
    static constexpr int kDefaultBarBand = 120;
    static constexpr int kDeviationBand = 48;

    MatrixCellStyle cells = MatrixCellStyle::kGreySquares;
    // The dots of the dot style in their set's colour rather than dark.
    bool dotsInSetColours = false;
    // Height of the band of the intersection sizes, kSmallestBarBand to kLargestBarBand.
    int barBand = kDefaultBarBand;
    // Bars of the sets' sizes right of their labels.
    bool setSizeBars = true;
    // The band of each column's deviation from independence under the sizes.
    bool deviationBand = false;
    // The widest a set label may be drawn, in pixels; 0: as wide as it is.
    int maxSetLabelWidth = 0;
    // The counts of shown sets and elements above the column labels (a figure with a
    // caption goes without them).
    bool counts = true;
    friend bool operator==(const CMatrixLook&, const CMatrixLook&) = default;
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
    const CMatrixLook& Look() const { return look_; }
    // The band height is kept within its bounds.
    void SetLook(const CMatrixLook& look);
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
    // The band of the intersection sizes with their axis.
    int BarBandHeight() const { return look_.barBand; }
    // The set-size bars right of the set labels: a gap, the longest bar and room for the
    // label of the axis's end; 0 when they are not shown.
    static constexpr int kSetBarGap = 8;
    static constexpr int kSetBarLength = 80;
    int SetBarsWidth() const { return look_.setSizeBars ? kSetBarGap + kSetBarLength + 24 : 0; }
    // The gap between the columns and the texts right of them and the margin right of those.
    static constexpr int kTextMargins = 5 + 10;
    // The band of the deviations, 0 when it is not shown.
    int DeviationBandHeight() const {
        return look_.deviationBand ? CMatrixLook::kDeviationBand : 0;
    }
    // The row marking the columns enriched for the chosen category, and the attribute
    // band; 0 when they are not drawn. The renderer sets them on every draw.
    void SetCategoryRowShown(bool shown) { categoryRow_ = shown; }
    int CategoryRowHeight() const { return categoryRow_ ? cellSize_ : 0; }
    void SetAttributeBandHeight(int height) { attributeBand_ = height; }
    int AttributeBandHeight() const { return attributeBand_; }
    // The header rows between the column labels and the first set row: glyphs, the
    // sizes' band, the deviations' band when shown, the chosen category's row, the
    // attribute band and, comparing clusterings, the concordance row.
    int HeaderHeight() const;

    // What lies at the point; nothing over empty space or while no set is visible.
    std::optional<CMatrixHit> HitAt(int x, int y) const;
    // The row and shown column under the point; nothing while no set is visible.
    std::optional<CMatrixHover> HoverAt(int x, int y) const;

private:
    const CPermMatrix& matrix_;
    CMatrixLook look_;
    int cellSize_ = 30;
    int labelBand_ = 0;
    int gridTop_ = 0;
    int setLabelWidth_ = 0;
    bool categoryRow_ = false;
    int attributeBand_ = 0;
};
