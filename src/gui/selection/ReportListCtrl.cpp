#include "gui/selection/ReportListCtrl.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr int kArrowSize = 14;
constexpr int kArrowGap = 4;
constexpr int kItemDataRole = Qt::UserRole;

// The 14 x 14 triangles beside a sorted heading, drawn in the palette's text colour so they
// follow the system colours.
QPixmap ArrowPixmap(bool up, const QColor& color) {
    QPixmap pixmap(kArrowSize, kArrowSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPolygon upTriangle({QPoint(7, 3), QPoint(12, 10), QPoint(2, 10)});
    const QPolygon downTriangle({QPoint(2, 4), QPoint(12, 4), QPoint(7, 11)});
    painter.drawPolygon(up ? upTriangle : downTriangle);
    return pixmap;
}

// A row holds a full line of its font (descenders and underscores too) and, below it, the
// pixel of the grid line, which would otherwise be drawn over the foot of the text.
class CFullLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 1));
        return size;
    }
};

}  // namespace

// A header that paints the sort arrow to the right of the heading text.
class CSortArrowHeader : public QHeaderView {
public:
    explicit CSortArrowHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    // A column of -1 matches no section, so no arrow is painted. The whole header repaints, which
    // also wipes the arrow from the column that had it.
    void SetArrow(int column, bool ascending) {
        column_ = column;
        ascending_ = ascending;
        viewport()->update();
    }
    int ArrowColumn() const { return column_; }
    bool IsAscending() const { return ascending_; }

protected:
    // Every heading keeps room for an arrow, so fitting a column never cuts one off.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QSize text = QHeaderView::sectionSizeFromContents(logicalIndex);
        const bool hasHeading =
            !model()->headerData(logicalIndex, orientation()).toString().isEmpty();
        // A heading whose text needs 40 pixels asks for 58; a column without a heading gets no
        // extra room.
        return hasHeading ? text + QSize(kArrowGap + kArrowSize, 0) : text;
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (logicalIndex != column_) {
            return;
        }
        // The base class has already painted the text, so its place is worked out again from the
        // same style option to find where it ends. In a section spanning 0 to 99, text ending at
        // 40 puts the arrow at 45, and text ending at 90 puts it at 85 rather than 95.
        QStyleOptionHeader option;
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        const QSize textSize(fontMetrics().horizontalAdvance(option.text), label.height());
        const QRect text =
            QStyle::alignedRect(layoutDirection(), option.textAlignment, textSize, label);
        // In a column narrower than its heading the arrow covers the heading's end.
        const int x = std::min(text.right() + 1 + kArrowGap, rect.right() - kArrowSize);
        const int y = rect.top() + (rect.height() - kArrowSize) / 2;
        painter->save();
        // The clip keeps the arrow out of the neighbouring section when the column is narrower
        // than the arrow itself.
        painter->setClipRect(rect);
        painter->drawPixmap(x, y, ArrowPixmap(ascending_, palette().color(QPalette::ButtonText)));
        painter->restore();
    }

private:
    int column_ = -1;
    bool ascending_ = true;
};

CReportListCtrl::CReportListCtrl(QWidget* parent)
    : QTreeWidget(parent), arrowHeader_(new CSortArrowHeader(this)) {
    setHeader(arrowHeader_);
    arrowHeader_->setSectionsMovable(false);
    // The panels sort on header clicks.
    arrowHeader_->setSectionsClickable(true);
    arrowHeader_->setStretchLastSection(false);
    arrowHeader_->setMinimumSectionSize(0);
    arrowHeader_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    arrowHeader_->viewport()->installEventFilter(this);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setItemDelegate(new CFullLineDelegate(this));
    setAllColumnsShowFocus(true);
}

// Listeners of itemChanged watch the check marks; item data is no change for them.
void CReportListCtrl::SetItemData(int row, std::uint32_t data) {
    const QSignalBlocker silent(this);
    topLevelItem(row)->setData(0, kItemDataRole, QVariant::fromValue(data));
}

std::uint32_t CReportListCtrl::GetItemData(int row) const {
    return topLevelItem(row)->data(0, kItemDataRole).value<std::uint32_t>();
}

void CReportListCtrl::FitColumnWidths(int firstColumn, int width) {
    // One repaint for the whole fitting, however many rows there are.
    const bool updating = updatesEnabled();
    setUpdatesEnabled(false);
    // A column past the last one leaves first above last, so nothing is resized.
    const int first = firstColumn < 0 ? 0 : firstColumn;
    const int last = firstColumn < 0 ? columnCount() - 1 : std::min(firstColumn, columnCount() - 1);
    for (int column = first; column <= last; ++column) {
        // The width travels in 16 bits.
        setColumnWidth(column, width != 0 ? (width & 0xFFFF) : FittedWidth(column));
    }
    // Restoring the earlier state, and not simply switching updates on, lets a caller fit columns
    // while its own updates are held back.
    setUpdatesEnabled(updating);
}

// Measuring every row costs a text layout per row, some thousand rows per hover of a large
// diagram; the widest cells are among the ones with the longest texts, so only those are
// measured, as the list itself would measure them.
int CReportListCtrl::ContentsWidth(int column) const {
    std::vector<std::pair<qsizetype, int>> lengths;  // text length, row
    const int rows = topLevelItemCount();
    lengths.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const QTreeWidgetItem* item = topLevelItem(row);
        const QVariant told = item->data(column, kTextLengthRole);
        lengths.emplace_back(told.isValid() ? told.toLongLong() : item->text(column).size(), row);
    }
    const auto sampled = lengths.begin() + std::min<std::ptrdiff_t>(rows, kFitSampleRows);
    // Only the split matters: the sixteen longest texts come first, in no set order. With sixteen
    // rows or fewer the split is at the end and all rows are measured. A list of 1000 rows asks
    // the delegate for 16 sizes.
    std::nth_element(lengths.begin(), sampled, lengths.end(), std::greater<>());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (auto entry = lengths.begin(); entry != sampled; ++entry) {
        const QModelIndex index = model()->index(entry->second, column);
        width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return width;
}

int CReportListCtrl::FittedWidth(int column) const {
    const int contents = ContentsWidth(column);
    // The header's hint already holds the arrow's room, so an arrow set later fits without a new
    // fitting.
    const int withHeading = std::max(contents, header()->sectionSizeHint(column));
    return std::max({contents, withHeading, kMinFittedWidth});
}

void CReportListCtrl::ShowSortArrow(int column, bool ascending) {
    const bool isHeaderItem = column >= 0 && column < columnCount();
    arrowHeader_->SetArrow(isHeaderItem ? column : -1, ascending);
}

int CReportListCtrl::SortArrowColumn() const {
    return arrowHeader_->ArrowColumn();
}

bool CReportListCtrl::IsSortArrowAscending() const {
    return arrowHeader_->IsAscending();
}

void CReportListCtrl::SortItems(
    const std::function<bool(const QTreeWidgetItem&, const QTreeWidgetItem&)>& less) {
    // Taking the rows out drops their selection and the current row, so both are noted first as
    // item pointers, which stay valid because the items are moved and not copied.
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* current = currentItem();
    const QSignalBlocker blockList(this);
    const QSignalBlocker blockSelection(selectionModel());
    // From here until they are added again the items belong to no tree, so the comparison has to
    // work from the items alone.
    QList<QTreeWidgetItem*> rows = invisibleRootItem()->takeChildren();
    std::stable_sort(
        rows.begin(), rows.end(),
        [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return less(*a, *b); });
    addTopLevelItems(rows);
    SelectAgain(selected, current);
    // The view heard nothing from the blocked selection model, so the repaint is asked for here.
    viewport()->update();
}

void CReportListCtrl::SelectAgain(const QList<QTreeWidgetItem*>& selected,
                                  QTreeWidgetItem* current) {
    if (current != nullptr) {
        // NoUpdate moves the current row without selecting it; a row can be current and
        // unselected, as after a Ctrl-click.
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    }
    for (QTreeWidgetItem* item : selected) {
        item->setSelected(true);
    }
}

void CReportListCtrl::ShowGridLines(bool show) {
    gridLines_ = show;
    viewport()->update();
}

QColor CReportListCtrl::GridLineColor() const {
    QStyleOptionViewItem option;
    option.initFrom(this);
    return QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

// Grid lines below each row and right of each column, as a table draws them.
void CReportListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QTreeWidget::drawRow(painter, option, index);
    if (!gridLines_) {
        return;
    }
    painter->save();
    painter->setPen(GridLineColor());
    const QRect row = option.rect;
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    for (int column = 0; column < columnCount(); ++column) {
        // The position already includes horizontal scrolling. A column at 0 with width 150 gets
        // its line at 149, its own last pixel.
        const int right = header()->sectionViewportPosition(column) + columnWidth(column) - 1;
        painter->drawLine(right, row.top(), right, row.bottom());
    }
    painter->restore();
}

std::vector<CReportListCtrl::CHeaderTool> CReportListCtrl::HeaderTools() const {
    std::vector<CHeaderTool> tools;
    const int height = header()->viewport()->height();
    // Rectangles are in viewport coordinates, as the mouse position is. Scrolled by 40, columns of
    // 150 and 50 pixels start at -40 and 110. Adding up widths in column order holds because the
    // sections cannot be moved.
    int left = -header()->offset();
    for (int column = 0; column < columnCount(); ++column) {
        const int width = columnWidth(column);
        const QString heading = headerItem()->text(column).left(kMaxToolTipLength);
        tools.push_back({column + 1, QRect(left, 0, width, height), heading});
        left += width;
    }
    return tools;
}

bool CReportListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header()->viewport() && event->type() == QEvent::ToolTip) {
        ShowHeaderToolTip(static_cast<const QHelpEvent&>(*event));
        return true;
    }
    return QTreeWidget::eventFilter(watched, event);
}

void CReportListCtrl::ShowHeaderToolTip(const QHelpEvent& help) {
    for (const CHeaderTool& tool : HeaderTools()) {
        if (tool.rect.contains(help.pos())) {
            // Passing the rectangle makes the tooltip vanish once the pointer leaves this heading.
            QToolTip::showText(help.globalPos(), tool.text, header()->viewport(), tool.rect);
            return;
        }
    }
    QToolTip::hideText();
}
