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
class CMembershipRowItem : public QTreeWidgetItem {
public:
    using SetNames = std::shared_ptr<const std::vector<std::string>>;

    CMembershipRowItem(const std::string& element, const MembershipBits& bits, int count,
                       SetNames names);

    QVariant data(int column, int role) const override;

private:
    MembershipBits bits_;
    int count_;
    SetNames names_;
    mutable QString memberships_;
    mutable bool written_ = false;
};
