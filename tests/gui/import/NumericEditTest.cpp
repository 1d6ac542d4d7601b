#include "gui/import/NumericEdit.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

namespace {

constexpr char kBackspace = '\b';
constexpr char kDelete = '\x7f';

// Types one character the way a keyboard does.
void Type(QWidget* widget, char c) {
    if (c == kBackspace) {
        QTest::keyClick(widget, Qt::Key_Backspace);
    } else if (c == kDelete) {
        QTest::keyClick(widget, Qt::Key_Delete);
    } else {
        QTest::keyClick(widget, c);
    }
}

TEST(NumericEdit, TypingRules) {
    struct Case {
        int decimals;
        bool allowNegative;
        const char* text;
        int selectionStart;
        int selectionLength;
        char typed;
        const char* after;
        bool accepted;
    };
    const Case cases[] = {
        // A p-value field: 2 decimals, no minus.
        {2, false, "0.05", 4, 0, '1', "0.05", false},  // a third decimal
        {2, false, "0.05", 2, 0, '1', "0.05", false},  // inside full decimals
        {2, false, "0.5", 3, 0, '1', "0.51", true},
        {2, false, "0.5", 2, 0, '1', "0.15", true},
        {2, false, "0.05", 1, 0, '1', "01.05", true},  // before the point
        {2, false, "0.05", 0, 4, '7', "7", true},      // replaces the selection
        {2, false, "0.05", 4, 0, kBackspace, "0.0", true},
        {2, false, "0.05", 0, 0, kDelete, ".05", true},
        {2, false, "005", 0, 0, '.', "005", false},  // a point at the start
        {2, false, "005", 1, 0, '.', "0.05", true},
        {2, false, "0.05", 2, 0, '.', "0.05", false},  // a second point
        {2, false, "", 0, 0, '.', ".", true},          // anything allowed goes into an empty edit
        {2, false, "5", 0, 0, '-', "5", false},
        {2, false, "5", 1, 0, 'a', "5", false},
        {2, false, "5", 1, 0, ' ', "5", false},
        // A count field: no decimals, no minus.
        {0, false, "30", 2, 0, '.', "30", false},
        {0, false, "30", 0, 0, '-', "30", false},
        {0, false, "30", 2, 0, '5', "305", true},
        // Negatives allowed.
        {2, true, "5", 0, 0, '-', "-5", true},
        {2, true, "5", 1, 0, '-', "5", false},  // only at the start
        {2, true, "-5", 0, 0, '-', "-5", false},
        {2, true, "", 0, 0, '-', "-", true},
        {2, true, "-0.25", 0, 0, '-', "-0.25", false},
    };
    for (const Case& c : cases) {
        CNumericEdit edit;
        int beeps = 0;
        edit.SetBeep([&beeps] { ++beeps; });
        edit.SetValue(0, c.decimals, c.allowNegative);
        edit.setText(c.text);
        edit.setSelection(c.selectionStart, c.selectionLength);
        Type(&edit, c.typed);
        const std::string label = std::string("'") + c.text + "' at " +
                                  std::to_string(c.selectionStart) + " typing code " +
                                  std::to_string(static_cast<int>(c.typed));
        EXPECT_EQ(edit.text().toStdString(), c.after) << label;
        EXPECT_EQ(beeps, c.accepted ? 0 : 1) << label;
    }
}

// Two edits in a shown, active window, so that focus really moves between them.
class NumericEditFocusTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // Takes the focus when the window opens, so both edits start without it.
        layout->addWidget(new QLineEdit);
        first = new CNumericEdit;
        second = new CNumericEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    CNumericEdit* first = nullptr;
    CNumericEdit* second = nullptr;
};

TEST_F(NumericEditFocusTest, TextFollowsTheValueOnlyAtFocusChanges) {
    EXPECT_EQ(first->DisplayText(), "0.00");
    first->SetValue(30, 0, false);
    EXPECT_EQ(first->text(), "");
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->text(), "30");
    second->SetValue(0.05, 2, false);
    second->setFocus();
    EXPECT_EQ(first->text(), "30");
    EXPECT_EQ(second->text(), "0.05");
}

TEST_F(NumericEditFocusTest, LosingTheFocusNormalisesTheText) {
    struct Case {
        int decimals;
        const char* typed;
        const char* shown;
    };
    // Rounded as printf's "%.*f" rounds: 0.125 is exact in binary and goes to the even 0.12.
    const Case cases[] = {
        {2, "7", "7.00"},     {2, "abc", "0.00"},    {2, "", "0.00"}, {2, "1.239", "1.24"},
        {2, "0.125", "0.12"}, {0, "12abc", "12"},    {0, "7.6", "8"}, {2, "-0.5", "-0.50"},
        {3, ".5", "0.500"},   {2, "1e3", "1000.00"},
    };
    for (const Case& c : cases) {
        first->SetValue(0, c.decimals, true);
        first->setFocus();
        first->setText(c.typed);
        second->setFocus();
        EXPECT_EQ(first->text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(first->DisplayText().toStdString(), c.shown) << c.typed;
        // Coming back shows the normalised number.
        first->setFocus();
        EXPECT_EQ(first->text().toStdString(), c.shown) << c.typed;
    }
}

TEST_F(NumericEditFocusTest, GetValueReadsTheCurrentText) {
    first->SetValue(1.5, 2, false);
    first->setFocus();
    first->setText("2.25x");
    EXPECT_DOUBLE_EQ(first->GetValue(), 2.25);
    EXPECT_EQ(first->text(), "2.25x");
}

}  // namespace
