/*
 * Loads six known sets into a running application and turns row, column and region numbers into
 * real mouse clicks or points. The click helpers ask the widgets for their current geometry, so
 * the list must be shown and laid out first, which SetUp sees to. The recorder is attached to the
 * document last and detached before the application goes.
 */
#include "gui/support/PanelsFixture.h"

#include <algorithm>

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "core/model/Workspace.h"

int CHintRecorder::Count(UpdateHint hint) const {
    return static_cast<int>(std::count(hints.begin(), hints.end(), hint));
}

void PanelsTest::SetUp() {
    GuiTest::SetUp();
    Start();
    Frame().resize(1600, 1000);
    std::string z = "g1\ng2\n";
    // Ten elements of its own besides g1 and g2 make zeta the largest set, with 12.
    for (int i = 1; i <= 10; ++i) {
        z += "z" + std::to_string(i) + "\n";
    }
    const std::vector<std::string> paths = {
        temp.Write("delta.txt", "g1\ng2\ng3\ng4\ng5\ng6\ng7\ng8\ng9\ng10\n"),
        temp.Write("Beta.txt", "g1\ng2\ng3\ng11\ng12\ng13\ng14\ng15\ng16\n"),
        temp.Write("alpha.txt", "g1\ng2\ng11\ng20\n"),
        temp.Write("gamma.txt", "g1\ng30\ng31\n"),
        temp.Write("eps.txt", "g40\ng41\n"),
        temp.Write("zeta.txt", z),
    };
    app->Imports().OpenSetFiles(paths);
    Frame().show();
    ProcessEvents();
    // Added after the load, so that the hints counted come from the test's own actions.
    Document().AddView(&recorder);
}

void PanelsTest::TearDown() {
    // The document is checked for null, as a test may end without one.
    if (app->GetDocument() != nullptr) {
        Document().RemoveView(&recorder);
    }
    GuiTest::TearDown();
}

// The leading :: picks the free function; the member of the same name would hide it.
void PanelsTest::ClickCheckBox(int row) {
    ::ClickCheckBox(*Selection().SetList(), row);
}

void ClickCheckBox(CReportListCtrl& list, int row) {
    const QModelIndex index = list.model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualRect(index);
    // Without this feature flag the style reserves no room for a check box, and the rectangle
    // would miss it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

void PanelsTest::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
    CReportListCtrl& list = *Selection().SetList();
    // Column 1 is used because the check box sits in column 0, where a click could toggle it.
    const QRect rect = list.visualRect(list.model()->index(row, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, rect.center());
}

void PanelsTest::ClickHeader(CReportListCtrl& list, int column) {
    QHeaderView* header = list.header();
    // The middle of the section, away from the edges that resize it: a section at 100 that is 60
    // wide is clicked at 130.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, header->height() / 2));
}

QPoint PanelsTest::PointInRegion(const CDiagramView& view, int region) {
    // The diagram's own client area starts below and right of the names when labelled.
    const CPoint origin = view.DiagramOrigin();
    // Scans every second pixel from the top row down and returns the first hit, in view
    // coordinates. With the origin at (30, 20), view point (50, 40) is tested as (20, 20).
    for (int y = 0; y < view.height(); y += 2) {
        for (int x = 0; x < view.width(); x += 2) {
            if (view.Diagram().HitTest(x - origin.x, y - origin.y) == region) {
                return {x, y};
            }
        }
    }
    ADD_FAILURE() << "no point in region " << region;
    return {};
}

std::vector<std::string> PanelsTest::SetListColumn(int column) const {
    std::vector<std::string> texts;
    const CReportListCtrl& list = *Selection().SetList();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        texts.push_back(list.topLevelItem(row)->text(column).toStdString());
    }
    return texts;
}
