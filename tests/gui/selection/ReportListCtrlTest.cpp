/*
 * These tests drive a CReportListCtrl on its own, with a few rows built in place. Width tests fit
 * or set columns and read the widths back. Drawing tests show the list, wait until it is exposed,
 * grab the header or viewport as an image in two states and compare pixels; ArrowShape reduces
 * such a pair to the area that differs. Input tests send mouse and help events straight to the
 * header's viewport, so positions there depend on the column widths and the scroll offset set
 * beforehand.
 */
#include "gui/selection/ReportListCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "gui/support/Screenshot.h"

namespace {

// Constructing an item with the list as its parent appends it as a top-level row and gives the
// list ownership, so nothing here deletes it.
void AddRows(CReportListCtrl& list, const QList<QStringList>& rows) {
    for (const QStringList& row : rows) {
        new QTreeWidgetItem(&list, row);
    }
}

int TextWidth(const CReportListCtrl& list, const QString& text) {
    return list.fontMetrics().horizontalAdvance(text);
}

TEST(ReportListCtrl, FittingUsesTheWiderOfContentsAndHeadingButAtLeast20) {
    const QString longHeading = "a heading wider than its cells";
    const QString longCell = "a cell far wider than its short heading";
    CReportListCtrl list;
    // The third column has neither heading nor cell text, so only the minimum width can decide its
    // size.
    list.setHeaderLabels({longHeading, "n", ""});
    AddRows(list, {{"x", longCell, ""}, {"y", "z", ""}});
    // A list with the same heading and no rows gives the width the heading needs alone; equal
    // widths show that the short cells "x" and "y" add nothing.
    CReportListCtrl headingOnly;
    headingOnly.setHeaderLabels({longHeading});

    // Column -1 means every column, and a width of 0 asks for a fit instead of a fixed width.
    list.FitColumnWidths(-1, 0);
    headingOnly.FitColumnWidths(0, 0);

    EXPECT_EQ(list.columnWidth(0), headingOnly.columnWidth(0));
    EXPECT_GE(list.columnWidth(0), TextWidth(list, longHeading));
    EXPECT_GE(list.columnWidth(1), TextWidth(list, longCell));
    // The upper bound leaves 40 pixels for cell margins, so a column that is merely very wide does
    // not pass.
    EXPECT_LT(list.columnWidth(1), TextWidth(list, longCell) + 40);
    EXPECT_EQ(list.columnWidth(2), CReportListCtrl::kMinFittedWidth);
}

// Fitting a long list measures only a sample of its rows; the widest row, wherever it
// stands, must still fit, as when every row is measured.
TEST(ReportListCtrl, FittingALongListStillFitsItsWidestRow) {
    CReportListCtrl list;
    list.setHeaderLabels({"element", "belongs to"});
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < 3000; ++i) {
        // Row 2400 stands far from both ends of the list, so a sample of the first or last rows
        // alone would miss it.
        const QString sets = i == 2400 ? "{alpha}, {beta}, {gamma}, {delta}, {epsilon}" : "{a}";
        rows.append(new QTreeWidgetItem({QString("GENE%1").arg(i), sets}));
    }
    list.addTopLevelItems(rows);
    list.FitColumnWidths(-1, 0);
    // This has to come after the fit: set earlier, it could make the fit itself measure every row
    // and the comparison would prove nothing.
    list.header()->setResizeContentsPrecision(-1);  // the reference measures every row
    for (int column = 0; column < 2; ++column) {
        // The cast is needed because QTreeView declares its override of sizeHintForColumn
        // protected, while the base class has it public.
        EXPECT_EQ(list.columnWidth(column),
                  std::max(static_cast<QAbstractItemView&>(list).sizeHintForColumn(column),
                           list.header()->sectionSizeHint(column)))
            << column;
    }
}

TEST(ReportListCtrl, FixedWidthSetsOnlyTheGivenColumn) {
    CReportListCtrl list;
    list.setHeaderLabels({"set name", "size"});
    AddRows(list, {{"alpha", "12"}});
    list.setColumnWidth(0, 77);
    list.FitColumnWidths(1, 150);
    EXPECT_EQ(list.columnWidth(0), 77);
    EXPECT_EQ(list.columnWidth(1), 150);
    // The width travels in 16 bits.
    list.FitColumnWidths(-1, 65536 + 60);
    // 65536 + 60 is 65596, whose low 16 bits are 60; column -1 applies that to both columns.
    EXPECT_EQ(list.columnWidth(0), 60);
    EXPECT_EQ(list.columnWidth(1), 60);
}

TEST(ReportListCtrl, OneSortArrowAtATime) {
    CReportListCtrl list;
    list.setHeaderLabels({"set name", "size"});
    EXPECT_EQ(list.SortArrowColumn(), -1);
    list.ShowSortArrow(1, true);
    EXPECT_EQ(list.SortArrowColumn(), 1);
    EXPECT_TRUE(list.IsSortArrowAscending());
    list.ShowSortArrow(0, false);
    EXPECT_EQ(list.SortArrowColumn(), 0);
    EXPECT_FALSE(list.IsSortArrowAscending());
    list.ShowSortArrow(-1, true);
    EXPECT_EQ(list.SortArrowColumn(), -1);
    list.ShowSortArrow(0, true);
    // The list has columns 0 and 1 only. An index past the last one removes the arrow from column
    // 0, just as -1 does.
    list.ShowSortArrow(2, true);
    EXPECT_EQ(list.SortArrowColumn(), -1);
}

// Where two pictures of a header differ, such as with and without an arrow.
struct CArrowShape {
    // Stays a null rectangle when the pictures are alike, which callers test with isEmpty().
    QRect bounds;
    // Counts the differing pixels in the first and last rows of bounds, so a narrow top over a
    // wide bottom means a shape pointing up.
    int topRowWidth = 0;
    int bottomRowWidth = 0;
};

// Both pictures must have the same size: the loops run over the first one and read the second at
// the same coordinates.
CArrowShape ArrowShape(const QImage& withArrow, const QImage& without) {
    CArrowShape shape;
    std::vector<int> rowWidths(withArrow.height(), 0);
    for (int y = 0; y < withArrow.height(); ++y) {
        for (int x = 0; x < withArrow.width(); ++x) {
            if (withArrow.pixel(x, y) != without.pixel(x, y)) {
                // Uniting with a null rectangle yields the other one, so the first differing pixel
                // starts the bounds and later ones extend them.
                shape.bounds |= QRect(x, y, 1, 1);
                ++rowWidths[y];
            }
        }
    }
    if (!shape.bounds.isEmpty()) {
        shape.topRowWidth = rowWidths[shape.bounds.top()];
        shape.bottomRowWidth = rowWidths[shape.bounds.bottom()];
    }
    return shape;
}

TEST(ReportListCtrl, ArrowPointsUpWhenAscendingAndDownWhenDescendingRightOfTheHeading) {
    CReportListCtrl list;
    list.setHeaderLabels({"set name", "size"});
    // Two columns of 120 put "size" at x 120 to 239, which is where the limit of 240 below comes
    // from.
    list.setColumnWidth(0, 120);
    list.setColumnWidth(1, 120);
    list.resize(300, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    auto picture = [&list] { return list.header()->grab().toImage(); };
    const QImage plain = picture();
    // Blanking the heading and comparing with the plain picture shows where its text is drawn. The
    // text is put back before any arrow is drawn, so that plain stays a valid reference.
    list.headerItem()->setText(1, "");
    const QRect heading = ArrowShape(plain, picture()).bounds;
    list.headerItem()->setText(1, "size");
    ASSERT_FALSE(heading.isEmpty());

    list.ShowSortArrow(1, true);
    const CArrowShape up = ArrowShape(picture(), plain);
    ASSERT_FALSE(up.bounds.isEmpty());
    // The small limit also fails if drawing the arrow shifts the heading or changes anything else
    // in the header.
    EXPECT_LE(up.bounds.width(), 14);
    EXPECT_LE(up.bounds.height(), 14);
    EXPECT_GT(up.bounds.left(), heading.right());
    EXPECT_LT(up.bounds.right(), 240);
    EXPECT_LT(up.topRowWidth, up.bottomRowWidth);

    SaveScreenshot(list, "report-list-ascending");

    list.ShowSortArrow(1, false);
    const CArrowShape down = ArrowShape(picture(), plain);
    EXPECT_GT(down.topRowWidth, down.bottomRowWidth);
    EXPECT_EQ(down.bounds.left(), up.bounds.left());

    list.ShowSortArrow(-1, true);
    EXPECT_TRUE(ArrowShape(picture(), plain).bounds.isEmpty());
}

// The set list's "size" column is fitted to "size" and a few digits; its arrow must still
// show whole, as in a wide column.
TEST(ReportListCtrl, AFittedColumnShowsItsWholeArrow) {
    auto arrowIn = [](CReportListCtrl& list) {
        list.resize(400, 120);
        list.show();
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
        // void and this lambda returns a rectangle.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
        auto picture = [&list] { return list.header()->grab().toImage(); };
        const QImage plain = picture();
        list.ShowSortArrow(1, true);
        return ArrowShape(picture(), plain).bounds;
    };
    CReportListCtrl wide;
    wide.setHeaderLabels({"set name", "size"});
    // Column 0 is 150 wide in both lists, so the two arrows can be compared by their x position as
    // well as by size.
    wide.setColumnWidth(0, 150);
    wide.setColumnWidth(1, 150);
    const QRect whole = arrowIn(wide);

    CReportListCtrl fitted;
    fitted.setHeaderLabels({"set name", "size"});
    AddRows(fitted, {{"alpha", "12"}, {"beta", "9"}});
    fitted.FitColumnWidths(0, 150);
    fitted.FitColumnWidths(1, 0);
    const QRect arrow = arrowIn(fitted);
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_EQ(arrow.size(), whole.size());
    // Column 1 differs in width between the lists, so an equal left edge means the arrow's place
    // follows the heading and not the column's right edge.
    EXPECT_EQ(arrow.left(), whole.left());
    EXPECT_LT(arrow.right(), 150 + fitted.columnWidth(1));
}

TEST(ReportListCtrl, GridLinesRunBelowRowsAndRightOfColumns) {
    CReportListCtrl list;
    list.setHeaderLabels({"element", "belongs to"});
    AddRows(list, {{"g1", "{a}"}, {"g2", "{a}, {b}"}});
    list.setColumnWidth(0, 80);
    list.setColumnWidth(1, 120);
    list.resize(300, 150);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QRect first = list.visualRect(list.model()->index(0, 0));
    const QPoint below(first.center().x(), first.bottom());
    // Column 0 is 80 wide, so x 79 is its last pixel, where the vertical line belongs.
    const QPoint right(79, first.center().y());
    const QRgb grid = list.GridLineColor().rgb();

    QImage plain = list.viewport()->grab().toImage();
    // Neither point may have the grid colour beforehand, or the matches after ShowGridLines would
    // prove nothing.
    EXPECT_NE(plain.pixel(below), grid);
    EXPECT_NE(plain.pixel(right), grid);
    list.ShowGridLines(true);
    const QImage lined = list.viewport()->grab().toImage();
    EXPECT_EQ(lined.pixel(below), grid);
    EXPECT_EQ(lined.pixel(right), grid);
}

// A row holds a full line of the list's font, descenders and underscores included, and
// below it the grid line, which would otherwise be drawn over the foot of the text.
TEST(ReportListCtrl, RowsHoldAFullLineOfTheirFontAboveTheGridLine) {
    for (const int pixels : {8, 10, 12, 16}) {
        SCOPED_TRACE(pixels);
        CReportListCtrl list;
        QFont font = list.font();
        font.setPixelSize(pixels);
        list.setFont(font);
        list.setHeaderLabels({"element", "belongs to"});
        AddRows(list, {{"g_1", "{dna_repair}, {p53_targets}"}, {"g_2", "{dna_repair}"}});
        list.ShowGridLines(true);
        list.resize(300, 150);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        const QRect row = list.visualRect(list.model()->index(0, 1));
        // The added pixel is the grid line's: a font 15 pixels high needs a row of at least 16.
        EXPECT_GE(row.height(), QFontMetrics(font).height() + 1);
    }
}

TEST(ReportListCtrl, HeaderClicksReachTheOwner) {
    CReportListCtrl list;
    list.setHeaderLabels({"set name", "size"});
    list.setColumnWidth(0, 120);
    list.resize(300, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(list.header(), &QHeaderView::sectionClicked);
    // The first section covers x 0 to 119, so x 150 falls in the second, whose index 1 the signal
    // must carry.
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, QPoint(150, 5));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.front().front().toInt(), 1);
}

TEST(ReportListCtrl, HeaderToolTipsFollowColumnsAndScrolling) {
    const QString longHeading(100, 'h');
    CReportListCtrl list;
    list.setHeaderLabels({"set name", "size", longHeading});
    AddRows(list, {{"alpha", "1", "x"}});
    list.setColumnWidth(0, 100);
    list.setColumnWidth(1, 120);
    list.setColumnWidth(2, 80);
    // The columns add up to 300 pixels, twice the window's width, which leaves room to scroll by
    // 50.
    list.resize(150, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.horizontalScrollBar()->setValue(50);
    ASSERT_EQ(list.header()->offset(), 50);

    const auto tools = list.HeaderTools();
    const int height = list.header()->viewport()->height();
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(tools[0].id, 1);
    // Each rectangle is the column's place less the scroll offset: 0 - 50 is -50, 100 - 50 is 50
    // and 220 - 50 is 170. Ids are the column index plus one.
    EXPECT_EQ(tools[0].rect, QRect(-50, 0, 100, height));
    EXPECT_EQ(tools[1].id, 2);
    EXPECT_EQ(tools[1].rect, QRect(50, 0, 120, height));
    EXPECT_EQ(tools[1].text, "size");
    EXPECT_EQ(tools[2].rect, QRect(170, 0, 80, height));
    // Of the 100 characters, the tooltip keeps the first 79.
    EXPECT_EQ(tools[2].text, longHeading.left(79));

    QWidget* viewport = list.header()->viewport();
    // After scrolling, "size" covers x 50 to 169, so 60 lies over it, and 20 further down lies
    // over the first column.
    const QPoint overSize(60, height / 2);
    QHelpEvent help(QEvent::ToolTip, overSize, viewport->mapToGlobal(overSize));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text(), "size");

    // The tooltip follows a heading renamed after the list was built.
    list.headerItem()->setText(0, "name");
    const QPoint overName(20, height / 2);
    QHelpEvent again(QEvent::ToolTip, overName, viewport->mapToGlobal(overName));
    QApplication::sendEvent(viewport, &again);
    EXPECT_EQ(QToolTip::text(), "name");
    // The tooltip is shared by the whole application, so it is hidden before another test can find
    // it.
    QToolTip::hideText();
}

}  // namespace
