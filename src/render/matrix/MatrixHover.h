#pragma once

#include <optional>

#include "core/matrix/PermMatrix.h"

// The row and column under a view's pointer. set is -1 above the rows (or with nothing
// hovered) and kMaxSets below the last row; column is -1 for none and the column count
// right of the columns, over a set's label: a set focused from another view shows that way.
struct CMatrixHover {
    int set = -1;
    int column = -1;
    friend bool operator==(const CMatrixHover&, const CMatrixHover&) = default;
};

// A view's hover, kept in step with the matrix it shows: a reset forgets it; a regrouping
// of the columns forgets it too, except a set focused from its label; a set focused from
// another view becomes the hover of its label; a new diagram region forgets the column, and
// a region of one set focuses that set.
class CMatrixHoverTracker : public CPermMatrixListener {
public:
    explicit CMatrixHoverTracker(CPermMatrix& matrix);
    ~CMatrixHoverTracker() override;
    CMatrixHoverTracker(const CMatrixHoverTracker&) = delete;
    CMatrixHoverTracker& operator=(const CMatrixHoverTracker&) = delete;

    const CMatrixHover& Get() const { return hover_; }
    void Set(const CMatrixHover& hover) { hover_ = hover; }
    // To the position under the pointer (CMatrixLayout::HoverAt); without one, the hover
    // stays where it was.
    void MoveTo(const std::optional<CMatrixHover>& position);
    // Over a column above the set rows, while a set is visible.
    bool IsColumn() const;
    // The column whose header is hovered (above the rows), -1 when the hover is elsewhere.
    int ColumnOfHeader() const { return hover_.set == -1 ? hover_.column : -1; }
    // The hover of a set's label.
    void FocusSet(int set);

    // CPermMatrixListener
    void OnMatrixReset() override { hover_ = {}; }
    void OnColumnsRegrouped(int previousColumnCount) override;
    void OnSetFocused(int set) override { FocusSet(set); }
    void OnDiagramSetsChanged() override;

private:
    CPermMatrix& matrix_;
    CMatrixHover hover_;
};
