/*
 * Lists the workspace's attribute columns as combo rows and hands the user's pick to onChosen; the
 * workspace is only read here, so ShowAttributes must run again after its attributes change.
 */
#include "gui/matrix/AttributeCombo.h"

#include "core/model/Workspace.h"

namespace {

// A name with no column gives a negative index and counts as not numeric.
bool IsNumericAttribute(const CElementAttributes& attributes, const std::string& name) {
    const int a = attributes.FindColumn(name);
    return a >= 0 && attributes.Column(a).IsNumeric();
}

}  // namespace

CAttributeCombo::CAttributeCombo(const CWorkspace& workspace, QWidget* parent)
    : QComboBox(parent), workspace_(workspace) {
    setObjectName("attributeCombo");
    setToolTip("Attribute whose band the matrix draws under the size bars");
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Qt emits activated only for a user's choice, so setCurrentIndex in ShowAttributes never
    // calls onChosen.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (onChosen) {
            onChosen(itemData(index).toString().toStdString());
        }
    });
    ShowAttributes();
}

void CAttributeCombo::ShowAttributes() {
    const CElementAttributes& attributes = workspace_.attributes;
    const QSignalBlocker quiet(this);
    clear();
    addItem("No attribute band", QString());
    for (int a = 0; a < attributes.ColumnCount(); ++a) {
        const QString name = QString::fromStdString(attributes.Column(a).name);
        addItem(name, name);
    }
    // findData gives -1 for a band attribute no longer listed; max turns that into row 0, no band.
    const int chosen = findData(QString::fromStdString(workspace_.bandAttribute));
    setCurrentIndex(std::max(0, chosen));
    setEnabled(!attributes.Empty());
}

std::string AttributeToOrderBy(const CWorkspace& workspace) {
    for (const std::string* name : {&workspace.bandAttribute, &workspace.orderAttribute}) {
        if (IsNumericAttribute(workspace.attributes, *name)) {
            return *name;
        }
    }
    return {};
}
