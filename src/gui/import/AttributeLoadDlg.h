#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/attributes/ElementAttributes.h"

class QCheckBox;
class QComboBox;

// Asks how an attribute table joins the elements: which of its columns holds the element
// names (the first by default) and whether they match ignoring case.
class CAttributeLoadDlg : public QDialog {
    Q_OBJECT

public:
    // The object names of the dialog and of its controls, which tests find them by.
    static constexpr char kDialogName[] = "loadAttributesDialog";
    static constexpr char kIdcKey[] = "attributeKey";
    static constexpr char kIdcIgnoreCase[] = "attributeIgnoreCase";

    CAttributeLoadDlg(QWidget* parent, std::string path, const std::vector<std::string>& columns);

    // The table with the key column and the case rule chosen.
    CAttributeFileChoice Choice() const;

private:
    std::string path_;
    QComboBox* key_ = nullptr;
    QCheckBox* ignoreCase_ = nullptr;
};
