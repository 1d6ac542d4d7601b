/*
 * Keeps a hover position meaningful while the matrix changes, by listening to the matrix from
 * construction to destruction, so the matrix must outlive the tracker. A set's label is stored as
 * a column equal to the column count, which goes stale when that count changes.
 */
#include "render/matrix/MatrixHover.h"

CMatrixHoverTracker::CMatrixHoverTracker(CPermMatrix& matrix) : matrix_(matrix) {
    matrix_.AddListener(this);
}

CMatrixHoverTracker::~CMatrixHoverTracker() {
    matrix_.RemoveListener(this);
}

void CMatrixHoverTracker::MoveTo(const std::optional<CMatrixHover>& position) {
    if (position) {
        hover_ = *position;
    }
}

bool CMatrixHoverTracker::IsColumn() const {
    return matrix_.VisibleSets().Any() && hover_.set == -1 && hover_.column >= 0 &&
           hover_.column < matrix_.GetColumnCount();
}

void CMatrixHoverTracker::FocusSet(int set) {
    hover_ = {set, matrix_.GetColumnCount()};
}

// The columns changed under a remembered hover, so it goes; a set focused from its label
// stays focused, marked by the new column count.
void CMatrixHoverTracker::OnColumnsRegrouped(int previousColumnCount) {
    // With 12 columns before and 8 now, set 3 at column 12 moves to column 8, while set 3 at
    // column 5 is forgotten.
    const bool focusOnSetLabel = hover_.set >= 0 && hover_.set < matrix_.GetSetCount() &&
                                 hover_.column >= 0 && hover_.column == previousColumnCount;
    hover_ = focusOnSetLabel ? CMatrixHover{hover_.set, matrix_.GetColumnCount()} : CMatrixHover{};
}

void CMatrixHoverTracker::OnDiagramSetsChanged() {
    hover_.column = -1;
    const std::array<int, 3>& sets = matrix_.GetDiagramSets();
    if (sets[0] != -1 && sets[1] == -1) {
        FocusSet(sets[0]);
    }
}
