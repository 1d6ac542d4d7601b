#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QTreeWidgetItem>

#include "core/model/MembershipBits.h"

// A row of the element list: the element's name, and the sets it belongs to as
// "{A}, {B}", written only when first asked for. A hover over a large diagram region fills
// thousands of rows, of which the list shows and measures a few. The set names are those of
// the moment the row was made.
class CElementAttributes;

class CMembershipRowItem : public QTreeWidgetItem {
public:
    using SetNames = std::shared_ptr<const std::vector<std::string>>;

    // With attributes, the columns after the memberships give the element's value of each
    // attribute in column order.
    CMembershipRowItem(const std::string& element, const MembershipBits& bits, int count,
                       SetNames names, const CElementAttributes* attributes = nullptr);

    QVariant data(int column, int role) const override;

private:
    MembershipBits bits_;
    int count_;
    SetNames names_;
    const CElementAttributes* attributes_;
    int attributeElement_;
    mutable QString memberships_;
    mutable bool written_ = false;
};
