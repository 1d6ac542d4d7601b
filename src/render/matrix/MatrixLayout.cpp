#include "render/matrix/MatrixLayout.h"

#include <algorithm>

namespace {

constexpr int kNoSet = kMaxSets;  // a hover below the last visible row

}  // namespace

void CMatrixLayout::SetLook(const CMatrixLook& look) {
    look_ = look;
    look_.barBand =
        std::clamp(look.barBand, CMatrixLook::kSmallestBarBand, CMatrixLook::kLargestBarBand);
}

void CMatrixLayout::ForgetMeasurements() {
    labelBand_ = 0;
    gridTop_ = 0;
    setLabelWidth_ = 0;
}

// Only what is shown counts: unticking most sets or filtering most columns out makes the
// cells larger. Before the first drawing has measured the labels, 200 pixels are kept for
// the set labels and 80 for the column labels.
int CMatrixLayout::ComputeCellSize(int viewWidth, int viewHeight) {
    // The texts take the gap left of them and the margin right of them too: without those
    // the picture overhangs the view by a few pixels, the scroll bar that brings takes
    // height away, the cells shrink to fit it, the bar goes, and so on at every paint.
    const int reserve = setLabelWidth_ > 0 ? setLabelWidth_ + SetBarsWidth() + kTextMargins : 200;
    const int visibleColumns = matrix_.GetVisibleColumnCount();
    const int w = visibleColumns <= 0 ? 0 : (viewWidth - reserve) / visibleColumns;
    const int rows = matrix_.VisibleSets().Count();
    int h = 0;
    if (rows > 0) {
        const int cellRows = rows + 1 + (matrix_.ClusterMode() ? 1 : 0) + (categoryRow_ ? 1 : 0);
        const int free = viewHeight - (labelBand_ > 0 ? labelBand_ : 80);
        h = (free - BarBandHeight() - DeviationBandHeight() - attributeBand_) / cellRows;
    }
    const int side = std::min(w, h);
    cellSize_ = side <= 10 ? 10 : side;
    return 2;
}

int CMatrixLayout::HeaderHeight() const {
    return cellSize_ + BarBandHeight() + DeviationBandHeight() + CategoryRowHeight() +
           attributeBand_ + (matrix_.ClusterMode() ? cellSize_ : 0);
}

std::optional<CMatrixHover> CMatrixLayout::HoverAt(int x, int y) const {
    const MembershipBits& visible = matrix_.VisibleSets();
    if (visible.None()) {
        return std::nullopt;
    }
    CMatrixHover position{-1, matrix_.ColumnOfShownPosition(x / cellSize_)};
    if (y > gridTop_) {
        const int row = (y - gridTop_) / cellSize_;
        position.set = kNoSet;
        int seen = 0;
        for (int k = 0; k < kMaxSets; ++k) {
            if (visible.Test(static_cast<std::size_t>(k)) && seen++ == row) {
                position.set = k;
                break;
            }
        }
    }
    return position;
}

std::optional<CMatrixHit> CMatrixLayout::HitAt(int x, int y) const {
    const std::optional<CMatrixHover> position = HoverAt(x, y);
    if (!position) {
        return std::nullopt;
    }
    const auto [set, column] = *position;
    const bool realColumn = column >= 0 && column < matrix_.GetColumnCount();
    if (set == -1 && realColumn) {
        return CMatrixHit{HitCode::ColumnHeader, -1, column};
    }
    if (!realColumn && set >= 0 && set < matrix_.GetSetCount()) {
        return CMatrixHit{HitCode::SetLabel, set, -1};
    }
    if (realColumn && set >= 0 && set < kNoSet &&
        matrix_.Membership()[static_cast<std::size_t>(column)].Test(
            static_cast<std::size_t>(set))) {
        return CMatrixHit{HitCode::Cell, set, column};
    }
    return std::nullopt;
}
