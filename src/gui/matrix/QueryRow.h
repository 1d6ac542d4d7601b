#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QFrame>

#include "core/attributes/QueryMarks.h"
#include "core/model/Color.h"

class CElementAttributes;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// One query of the query bar: its colour, and either a condition on one attribute built
// from a combo of attributes, a combo of comparisons and the value fields, or an
// expression typed whole. Enter (or Apply) asks the bar to mark it; the bar answers with
// the error, which the row shows at its place, or with the count of matching elements.
class CQueryRow : public QFrame {
public:
    // Object names of the controls, which tests find them by.
    static constexpr char kColour[] = "queryColour";
    static constexpr char kMode[] = "queryMode";
    static constexpr char kAttribute[] = "queryAttribute";
    static constexpr char kOperator[] = "queryOperator";
    static constexpr char kValue[] = "queryValue";
    static constexpr char kHighValue[] = "queryHighValue";
    static constexpr char kExpression[] = "queryExpression";
    static constexpr char kApply[] = "queryApply";
    static constexpr char kRemove[] = "queryRemove";
    static constexpr char kStatus[] = "queryStatus";
    // The context menu's actions.
    static constexpr char kExport[] = "queryExport";
    static constexpr char kAddAsSet[] = "queryAddAsSet";
    static constexpr char kEnrichment[] = "queryEnrichment";

    enum class Mode { kCondition, kExpression };

    // What the row asks of the bar.
    struct CHooks {
        std::function<void(CQueryRow& row)> apply;
        std::function<void(CQueryRow& row)> remove;
        std::function<void(CQueryRow& row)> colourChosen;
        std::function<void(CQueryRow& row)> exportElements;
        std::function<void(CQueryRow& row)> addAsSet;
        std::function<void(CQueryRow& row)> enrich;
        // Asks for a colour starting from the current one; nothing when cancelled.
        std::function<std::optional<COLORREF>(COLORREF current)> chooseColour;
    };

    CQueryRow(COLORREF colour, CHooks hooks, QWidget* parent);

    // Fills the attribute combo anew, keeping the chosen attribute where it is still loaded.
    void ShowAttributes(const CElementAttributes& attributes);
    // Shows a query typed whole (as a session brings it back).
    void ShowExpression(const std::string& text);

    Mode GetMode() const;
    // The expression the row stands for: the typed one, or the one built from the controls
    // (empty while the condition has no attribute).
    std::string Text() const;
    COLORREF Colour() const { return colour_; }
    void SetColour(COLORREF colour);

    // The bar's answers to Apply: the query text is marked and matches so many elements,
    // or it was refused (the position is that of the expression the row stands for).
    void ShowMarked(const std::string& text, int matching);
    void ShowRefused(const CQueryError& error);
    // The query the views mark for the row: the text last marked, until a refusal; empty
    // when none is.
    const std::string& MarkedText() const { return markedText_; }

private:
    void CreateControls();
    void ShowOperators();
    void FollowOperator();
    void OnChooseColour();
    void ShowColourOnButton();
    bool ChosenAttributeIsNumeric() const;
    // The expression of the condition controls, whatever the mode.
    std::string ConditionText() const;

    COLORREF colour_;
    CHooks hooks_;
    std::string markedText_;
    // Which attributes hold numbers, by the combo's rows.
    std::vector<bool> numeric_;
    QToolButton* colourButton_ = nullptr;
    QComboBox* mode_ = nullptr;
    QStackedWidget* editors_ = nullptr;
    QComboBox* attribute_ = nullptr;
    QComboBox* operator_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLabel* and_ = nullptr;
    QLineEdit* highValue_ = nullptr;
    QLineEdit* expression_ = nullptr;
    QLabel* status_ = nullptr;
};
