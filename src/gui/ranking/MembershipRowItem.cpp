/*
 * Answers the view's requests for an element row's cells by column: memberships are formatted once
 * and kept, attribute values are looked up at each request, and the rest is left to the base item.
 */
#include "gui/ranking/MembershipRowItem.h"

#include <utility>

#include "core/attributes/ElementAttributes.h"
#include "core/matrix/MatrixExport.h"
#include "gui/selection/ReportListCtrl.h"

namespace {
constexpr int kMembershipColumn = 1;
constexpr int kFirstAttributeColumn = 2;
}  // namespace

// The element's place in the attribute table is looked up once here. A negative place, as without
// attributes, leaves the attribute cells blank. The table is kept by pointer and must outlive the
// row.
CMembershipRowItem::CMembershipRowItem(const std::string& element, const MembershipBits& bits,
                                       int count, SetNames names,
                                       const CElementAttributes* attributes)
    : QTreeWidgetItem(QStringList{QString::fromStdString(element)}),
      bits_(bits),
      count_(count),
      names_(std::move(names)),
      attributes_(attributes),
      attributeElement_(attributes != nullptr ? attributes->ElementOf(element) : -1) {}

QVariant CMembershipRowItem::data(int column, int role) const {
    // Column 2 is attribute 0. Columns 0 and 1 come out negative and fall through.
    const int attribute = column - kFirstAttributeColumn;
    if (attributes_ != nullptr && attribute >= 0 && attribute < attributes_->ColumnCount() &&
        (role == Qt::DisplayRole || role == Qt::EditRole)) {
        return attributeElement_ < 0 ? QString()
                                     : QString::fromStdString(attributes_->Column(attribute).Text(
                                           static_cast<std::size_t>(attributeElement_)));
    }
    if (column != kMembershipColumn) {
        return QTreeWidgetItem::data(column, role);
    }
    // The length comes from the bits alone, so measuring a column does not write the text.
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
