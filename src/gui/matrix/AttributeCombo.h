#pragma once

#include <QComboBox>
#include <functional>
#include <string>

class CWorkspace;

// The matrix's "Attribute" combo ("attributeCombo"): "No attribute band" and every loaded
// attribute; choosing one draws its band under the size bars. Disabled while no attribute
// table is loaded.
class CAttributeCombo : public QComboBox {
public:
    CAttributeCombo(const CWorkspace& workspace, QWidget* parent);

    // Fills the list anew from the workspace's attributes and shows its band attribute.
    void ShowAttributes();

    // Told of the attribute the user chose ("": none).
    std::function<void(const std::string& attribute)> onChosen;

private:
    const CWorkspace& workspace_;
};

// The numeric attribute the orderings by median and by mean would read: the band's when it
// is numeric, else the one they last read, else none ("").
std::string AttributeToOrderBy(const CWorkspace& workspace);
