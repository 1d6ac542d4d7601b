/*
 * Answers the tree's queries for a row. The element's name comes from the base item, while the
 * sets column is computed here: its text is built from the bits and the shared names on the first
 * display or edit query, then kept for later ones.
 */
#include "gui/ranking/MembershipRowItem.h"

#include <utility>

#include "core/matrix/MatrixExport.h"
#include "gui/selection/ReportListCtrl.h"

namespace {
constexpr int kMembershipColumn = 1;
}

CMembershipRowItem::CMembershipRowItem(const std::string& element, const MembershipBits& bits,
                                       int count, SetNames names)
    : QTreeWidgetItem(QStringList{QString::fromStdString(element)}),
      bits_(bits),
      count_(count),
      names_(std::move(names)) {}

QVariant CMembershipRowItem::data(int column, int role) const {
    if (column != kMembershipColumn) {
        return QTreeWidgetItem::data(column, role);
    }
    // The length is worked out without building the text, so a query for it leaves the row
    // unwritten.
    if (role == CReportListCtrl::kTextLengthRole) {
        return QVariant::fromValue(
            static_cast<qlonglong>(FormattedMembershipsLength(*names_, bits_, count_)));
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (!written_) {
            memberships_ = QString::fromStdString(FormatMemberships(*names_, bits_, count_));
            written_ = true;
        }
        return memberships_;
    }
    return QTreeWidgetItem::data(column, role);
}
