/*
 * Shows one query as a row of controls and turns them into query text, either built from an
 * attribute, an operator and values or typed whole as an expression. The row does not evaluate the
 * query: it calls its hooks, and the owner answers with ShowMarked or ShowRefused, which set the
 * status and the marked text. ShowAttributes has to fill the attribute list before a condition can
 * give any text. A change there runs on through ShowOperators to FollowOperator, so the operators
 * and value fields fit the chosen attribute.
 */
#include "gui/matrix/QueryRow.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>

#include "core/attributes/ElementAttributes.h"
#include "qt/QtDrawContext.h"

namespace {

struct COperatorEntry {
    const char* label;
    QueryOperator op;
    bool numbers;  // offered for numeric attributes
    bool texts;    // offered for categorical ones
};

// The table's order is the order in the combo, and the first entry offered is the fallback: "<"
// for numeric attributes, "=" for categorical ones.
constexpr COperatorEntry kOperators[] = {
    {"<", QueryOperator::kLess, true, false},
    {"\u2264", QueryOperator::kLessOrEqual, true, false},
    {">", QueryOperator::kGreater, true, false},
    {"\u2265", QueryOperator::kGreaterOrEqual, true, false},
    {"=", QueryOperator::kEqual, true, true},
    {"\u2260", QueryOperator::kNotEqual, true, true},
    {"between", QueryOperator::kBetween, true, false},
    {"one of", QueryOperator::kOneOf, true, true},
    {"contains", QueryOperator::kContains, false, true},
};

// "a, b, c" as its values; a comma inside one cannot be written here (type an expression).
std::vector<std::string> ListValues(const QString& text) {
    std::vector<std::string> values;
    for (const QString& value : text.split(',', Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only pieces of no length, so blank ones are caught here: "a,, b , "
        // gives "a" and "b".
        if (!value.trimmed().isEmpty()) {
            values.push_back(value.trimmed().toStdString());
        }
    }
    return values;
}

}  // namespace

CQueryRow::CQueryRow(COLORREF colour, CHooks hooks, QWidget* parent)
    : QFrame(parent), colour_(colour), hooks_(std::move(hooks)) {
    setObjectName("queryRow");
    CreateControls();
    // Needs the colour button that CreateControls makes.
    ShowColourOnButton();
}

void CQueryRow::CreateControls() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    colourButton_ = new QToolButton(this);
    colourButton_->setObjectName(kColour);
    colourButton_->setToolTip("The colour the query's elements are marked in; click to change");
    connect(colourButton_, &QToolButton::clicked, this, [this] { OnChooseColour(); });
    layout->addWidget(colourButton_);

    mode_ = new QComboBox(this);
    mode_->setObjectName(kMode);
    // The index is cast to Mode and also picks the page of editors_, so these entries, the values
    // of Mode and the order in which the pages are added must agree.
    mode_->addItems({"Condition", "Expression"});
    mode_->setToolTip("A condition on one attribute, or an expression typed whole");
    layout->addWidget(mode_);

    editors_ = new QStackedWidget(this);
    auto* condition = new QWidget(editors_);
    auto* conditionLayout = new QHBoxLayout(condition);
    conditionLayout->setContentsMargins(0, 0, 0, 0);
    conditionLayout->setSpacing(4);
    attribute_ = new QComboBox(condition);
    attribute_->setObjectName(kAttribute);
    attribute_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    operator_ = new QComboBox(condition);
    operator_->setObjectName(kOperator);
    value_ = new QLineEdit(condition);
    value_->setObjectName(kValue);
    and_ = new QLabel("and", condition);
    highValue_ = new QLineEdit(condition);
    highValue_->setObjectName(kHighValue);
    // The list's type is spelled out because the controls are of different classes and no common
    // type would be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{attribute_, operator_, value_, and_, highValue_}) {
        conditionLayout->addWidget(w);
    }
    editors_->addWidget(condition);
    expression_ = new QLineEdit(editors_);
    expression_->setObjectName(kExpression);
    expression_->setPlaceholderText("log2FoldChange > 1 and padj < 0.05");
    expression_->setToolTip(
        "Conditions NAME op VALUE (op: < <= > >= == !=), NAME between LOW and HIGH, NAME in "
        "(V, ...), NAME contains \"TEXT\", joined with not, and, or and parentheses; names "
        "of other characters in `backquotes`, texts in quotes");
    editors_->addWidget(expression_);
    layout->addWidget(editors_, 1);

    auto* apply = new QToolButton(this);
    apply->setObjectName(kApply);
    apply->setText("Apply");
    apply->setToolTip("Mark the query's elements in every view (or press Enter)");
    layout->addWidget(apply);
    status_ = new QLabel(this);
    status_->setObjectName(kStatus);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_, 1);
    auto* remove = new QToolButton(this);
    remove->setObjectName(kRemove);
    remove->setText("\u00d7");
    remove->setToolTip("Remove the query");
    layout->addWidget(remove);

    // Shared by the Apply button and the Return key in the three text fields. A hook left empty
    // makes the action do nothing.
    const auto applyRow = [this] {
        if (hooks_.apply) {
            hooks_.apply(*this);
        }
    };
    connect(apply, &QToolButton::clicked, this, applyRow);
    for (QLineEdit* edit : {value_, highValue_, expression_}) {
        connect(edit, &QLineEdit::returnPressed, this, applyRow);
    }
    connect(remove, &QToolButton::clicked, this, [this] {
        if (hooks_.remove) {
            hooks_.remove(*this);
        }
    });
    // A condition turned into an expression starts as the condition's text, to edit on.
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An expression already typed is not overwritten, and a condition whose value is still
        // blank is not carried over.
        if (static_cast<Mode>(index) == Mode::kExpression && expression_->text().isEmpty() &&
            !value_->text().trimmed().isEmpty()) {
            expression_->setText(QString::fromStdString(ConditionText()));
        }
        editors_->setCurrentIndex(index);
    });
    connect(attribute_, &QComboBox::currentIndexChanged, this, [this] { ShowOperators(); });
    connect(operator_, &QComboBox::currentIndexChanged, this, [this] { FollowOperator(); });

    // The context menu: what can be done with the query's elements.
    const auto action = [this](const char* text, const char* name, const char* tip,
                               std::function<void(CQueryRow&)> CHooks::*hook) {
        // The hook is passed as a pointer to member and read when the action is triggered, so one
        // lambda serves all the entries.
        auto* entry = new QAction(text, this);
        entry->setObjectName(name);
        entry->setStatusTip(tip);
        connect(entry, &QAction::triggered, this, [this, hook] {
            if (hooks_.*hook) {
                (hooks_.*hook)(*this);
            }
        });
        addAction(entry);
    };
    action("Export Elements...", kExport, "Save the query's elements as a list, one a line",
           &CHooks::exportElements);
    action("Add as a Set", kAddAsSet, "Add the query's elements as a set of their own",
           &CHooks::addAsSet);
    action("Enrichment...", kEnrichment, "Test the query's elements against gene-set collections",
           &CHooks::enrich);
    // With this policy Qt builds the context menu from the actions added to the row, in the order
    // they were added.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // No operator is listed yet, so this hides "and" and the second value from the start.
    FollowOperator();
}

// Refills the list and keeps the chosen attribute by name, since its position may have changed; if
// the name is gone, the first attribute is chosen.
void CQueryRow::ShowAttributes(const CElementAttributes& attributes) {
    const QString chosen = attribute_->currentText();
    // Without the blocker, adding the first item would run ShowOperators before numeric_ has its
    // entry for it. The call at the end does that work once, with both lists complete.
    const QSignalBlocker quiet(attribute_);
    attribute_->clear();
    numeric_.clear();
    for (int a = 0; a < attributes.ColumnCount(); ++a) {
        attribute_->addItem(QString::fromStdString(attributes.Column(a).name));
        // Kept in step with the combo: entry n tells whether the attribute at index n is numeric.
        numeric_.push_back(attributes.Column(a).IsNumeric());
    }
    const int kept = attribute_->findText(chosen);
    attribute_->setCurrentIndex(kept >= 0 ? kept : 0);
    ShowOperators();
}

bool CQueryRow::ChosenAttributeIsNumeric() const {
    const int row = attribute_->currentIndex();
    // The index is -1 while the combo is empty; that counts as not numeric.
    return row >= 0 && static_cast<std::size_t>(row) < numeric_.size() &&
           numeric_[static_cast<std::size_t>(row)];
}

// The comparisons that the chosen attribute's kind allows; the one chosen stays if it can.
void CQueryRow::ShowOperators() {
    const bool numeric = ChosenAttributeIsNumeric();
    // The operator is remembered by its value, not its index, because the lists differ: "one of"
    // is at index 7 for numeric attributes and at 2 for categorical ones. "between" has no place
    // in the categorical list and falls back to "=".
    const QVariant chosen = operator_->currentData();
    const QSignalBlocker quiet(operator_);
    operator_->clear();
    for (const COperatorEntry& entry : kOperators) {
        if (numeric ? entry.numbers : entry.texts) {
            operator_->addItem(QString::fromUtf8(entry.label), static_cast<int>(entry.op));
        }
    }
    const int kept = operator_->findData(chosen);
    operator_->setCurrentIndex(kept >= 0 ? kept : 0);
    // Called by hand because the blocker has kept the combo's own signal from doing it.
    FollowOperator();
}

void CQueryRow::FollowOperator() {
    const auto op = static_cast<QueryOperator>(operator_->currentData().toInt());
    // An empty combo gives 0 as its operator value, so the count is checked before that value is
    // taken for a real choice.
    const bool between = operator_->count() > 0 && op == QueryOperator::kBetween;
    and_->setVisible(between);
    highValue_->setVisible(between);
    value_->setPlaceholderText(op == QueryOperator::kOneOf ? "a, b, c" : "value");
}

void CQueryRow::ShowExpression(const std::string& text) {
    // The mode goes first: switching can fill an empty expression from the condition, and the text
    // set next then replaces it.
    mode_->setCurrentIndex(static_cast<int>(Mode::kExpression));
    expression_->setText(QString::fromStdString(text));
}

CQueryRow::Mode CQueryRow::GetMode() const {
    return static_cast<Mode>(mode_->currentIndex());
}

std::string CQueryRow::Text() const {
    if (GetMode() == Mode::kExpression) {
        return expression_->text().trimmed().toStdString();
    }
    return ConditionText();
}

std::string CQueryRow::ConditionText() const {
    // Without an attribute there is no condition; the empty text makes the bar's Apply ask for
    // one.
    if (attribute_->currentIndex() < 0) {
        return {};
    }
    const auto op = static_cast<QueryOperator>(operator_->currentData().toInt());
    std::vector<std::string> values;
    if (op == QueryOperator::kOneOf) {
        values = ListValues(value_->text());
    } else {
        // Both fields are passed whatever the operator is, even while the second one is hidden.
        values = {value_->text().toStdString(), highValue_->text().toStdString()};
    }
    return QueryConditionText(attribute_->currentText().toStdString(), ChosenAttributeIsNumeric(),
                              op, values);
}

// Runs no hook, so the owner can set a colour without causing the marks to be rebuilt;
// OnChooseColour reports the user's own choice.
void CQueryRow::SetColour(COLORREF colour) {
    colour_ = colour;
    ShowColourOnButton();
}

void CQueryRow::ShowColourOnButton() {
    QPixmap swatch(14, 14);
    swatch.fill(ToQColor(colour_));
    colourButton_->setIcon(swatch);
}

void CQueryRow::OnChooseColour() {
    if (!hooks_.chooseColour) {
        return;
    }
    if (const std::optional<COLORREF> chosen = hooks_.chooseColour(colour_)) {
        // The colour is stored before the hook runs, because the bar's MarkRows reads it back from
        // the row.
        SetColour(*chosen);
        if (hooks_.colourChosen) {
            hooks_.colourChosen(*this);
        }
    }
}

// Stores the text that counts as marked from now on, whatever is typed later, and clears the red
// style and tooltip a refusal may have left. The count reads "1 element", but "0 elements" and "2
// elements".
void CQueryRow::ShowMarked(const std::string& text, int matching) {
    markedText_ = text;
    status_->setStyleSheet({});
    status_->setText(QString("%1 element%2").arg(matching).arg(matching == 1 ? "" : "s"));
    status_->setToolTip({});
}

// The typed expression gets its cursor at the error, so the user sees where it is. A
// condition's position counts in the text built from the controls, which the user never
// typed: that text is named instead. Nothing typed at all has no position either.
void CQueryRow::ShowRefused(const CQueryError& error) {
    // With no marked text the row adds nothing when the bar next rebuilds the marks.
    markedText_.clear();
    const std::string text = QString::fromStdString(Text()).trimmed().toStdString();
    std::string said = error.message;
    if (GetMode() == Mode::kExpression && !text.empty()) {
        said = error.Text();
    } else if (!text.empty()) {
        said = text + ": " + error.message;
    }
    status_->setStyleSheet("color: #c00000");
    status_->setText(QString::fromStdString(said));
    status_->setToolTip(QString::fromStdString(text));
    if (GetMode() == Mode::kExpression && !text.empty()) {
        expression_->setFocus();
        // The error's position counts from 1 and the cursor's from 0, so position 5 puts the
        // cursor at 4.
        expression_->setCursorPosition(static_cast<int>(error.position) - 1);
    }
}
