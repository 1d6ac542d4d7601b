#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <vector>

class CSortArrowHeader;

// A flat multi-column list in report form, shared by the side panels: each heading shows as a
// tooltip over the header, one heading can carry a sort arrow to the right of its text, column
// widths fit their contents, and every row carries a 32-bit item data value.
class CReportListCtrl : public QTreeWidget {
    Q_OBJECT

public:
    // A tooltip region of the header: one per column, id = column + 1.
    struct CHeaderTool {
        int id = 0;
        QRect rect;
        QString text;
    };

    explicit CReportListCtrl(QWidget* parent = nullptr);

    // Emits no itemChanged: item data is not shown.
    void SetItemData(int row, std::uint32_t data);
    std::uint32_t GetItemData(int row) const;

    // A firstColumn below 0 means every column; a width of 0 fits the contents and heading,
    // never below kMinFittedWidth pixels.
    void FitColumnWidths(int firstColumn, int width);
    // Arrow up (ascending) or down beside the heading of column; every other arrow goes.
    // A column that is no header item (such as -1) clears all arrows.
    void ShowSortArrow(int column, bool ascending);
    int SortArrowColumn() const;
    bool IsSortArrowAscending() const;

    // Reorders the rows stably; less(a, b) puts row a before row b. Rows keep their item data,
    // check marks, selection and current row; no signal is emitted for the move.
    void SortItems(const std::function<bool(const QTreeWidgetItem&, const QTreeWidgetItem&)>& less);

    std::vector<CHeaderTool> HeaderTools() const;

    // Thin lines between rows and columns, in the style's table grid colour.
    void ShowGridLines(bool show);
    bool GridLinesShown() const { return gridLines_; }
    QColor GridLineColor() const;

    static constexpr int kMinFittedWidth = 20;
    // Fitting measures this many rows of a column, those with the longest texts. A row may
    // tell its text's length under kTextLengthRole without making the text.
    static constexpr int kFitSampleRows = 16;
    static constexpr int kTextLengthRole = Qt::UserRole + 1;
    // Headings longer than this are cut in their tooltip.
    static constexpr int kMaxToolTipLength = 79;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    int FittedWidth(int column) const;
    int ContentsWidth(int column) const;
    void ShowHeaderToolTip(const QHelpEvent& help);
    void SelectAgain(const QList<QTreeWidgetItem*>& selected, QTreeWidgetItem* current);

    CSortArrowHeader* arrowHeader_;
    bool gridLines_ = false;
};
