// File > Load Element Attributes... through the scripted file chooser and the dialog's real
// controls: the key column and the case rule reach the join, and refusals change nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "gui/import/AttributeLoadDlg.h"
#include "gui/support/ImportTestSupport.h"

namespace {

class AttributeLoadTest : public ImportTest {
protected:
    // Answers the dialog as a user would: the key combo stepped down with the arrow keys,
    // the check box clicked when asked, then OK.
    void AnswerDialog(int keySteps, bool ignoreCase) {
        app->SetDialogRunner([this, keySteps, ignoreCase](QDialog& dialog) {
            ++dialogs;
            dialog.show();
            auto* key = dialog.findChild<QComboBox*>(CAttributeLoadDlg::kIdcKey);
            auto* check = dialog.findChild<QCheckBox*>(CAttributeLoadDlg::kIdcIgnoreCase);
            EXPECT_NE(key, nullptr);
            EXPECT_NE(check, nullptr);
            if (key == nullptr || check == nullptr) {
                return static_cast<int>(QDialog::Rejected);
            }
            offeredKeys.clear();
            for (int i = 0; i < key->count(); ++i) {
                offeredKeys.push_back(key->itemText(i).toStdString());
            }
            key->setFocus();
            for (int i = 0; i < keySteps; ++i) {
                QTest::keyClick(key, Qt::Key_Down);
            }
            if (ignoreCase) {
                QTest::mouseClick(check, Qt::LeftButton);
            }
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            return dialog.result();
        });
    }
    int dialogs = 0;
    std::vector<std::string> offeredKeys;
};

TEST_F(AttributeLoadTest, JoinsTheTableByTheChosenKeyColumnIgnoringCase) {
    StartWithPanels();
    LoadTwoSets();  // k1 k2 and k2 k3
    const std::string table =
        temp.Write("de.tsv", "id\tsymbol\tlfc\n1\tK1\t2.5\n2\tk2\t-1\n3\tnone\t0\n");
    files.answers.push_back(std::vector<std::string>{table});
    AnswerDialog(1, true);
    ASSERT_TRUE(Actions().Run(Actions().loadAttributes));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(offeredKeys, (std::vector<std::string>{"id", "symbol", "lfc"}));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(),
              "de.tsv: 2 of 3 elements have values; 1 row matches no element");
    const CElementAttributes& attributes = workspace.attributes;
    ASSERT_EQ(attributes.ColumnCount(), 2);  // id and lfc
    const CAttributeColumn& lfc = attributes.Column(attributes.FindColumn("lfc"));
    EXPECT_EQ(lfc.values[static_cast<std::size_t>(attributes.ElementOf("k1"))], 2.5);
    EXPECT_EQ(lfc.values[static_cast<std::size_t>(attributes.ElementOf("k2"))], -1);
    EXPECT_EQ(attributes.Files().front(), (CAttributeFileChoice{table, "symbol", true}));

    // Another import keeps the table and joins it to the new elements.
    files.answers.push_back(std::vector<std::string>{temp.Write("new.txt", "K1\nnone\n")});
    ASSERT_TRUE(Actions().Run(Actions().fileOpen));
    ASSERT_EQ(attributes.ElementNames().size(), 2u);
    EXPECT_EQ(attributes.Column(attributes.FindColumn("lfc"))
                  .values[static_cast<std::size_t>(attributes.ElementOf("none"))],
              0);
}

TEST_F(AttributeLoadTest, RefusesWithOneMessageAndLoadsNothing) {
    StartWithPanels();
    // Without sets there is nothing to join to.
    ASSERT_TRUE(Actions().Run(Actions().loadAttributes));
    EXPECT_EQ(messages.shown.back(),
              "Load some sets first: attributes are joined to the loaded elements by name.");
    EXPECT_TRUE(files.requests.empty());

    LoadTwoSets();
    // A ragged table is refused before the dialog; keys that name no element after it.
    files.answers.push_back(std::vector<std::string>{temp.Write("r.csv", "g,v\nk1,1,2\n")});
    AnswerDialog(0, false);
    Actions().Run(Actions().loadAttributes);
    EXPECT_EQ(messages.shown.back(), "r.csv line 2: 3 fields where the header has 2");
    EXPECT_EQ(dialogs, 0);
    files.answers.push_back(std::vector<std::string>{temp.Write("u.csv", "g,v\nK1,1\n")});
    Actions().Run(Actions().loadAttributes);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(messages.shown.back(),
              "u.csv: no key in column \"g\" names a loaded element (some do when case is "
              "ignored)");
    // A table without its header line shows itself once its key column is chosen.
    files.answers.push_back(std::vector<std::string>{temp.Write("h.csv", "k1,up\nk2,down\n")});
    Actions().Run(Actions().loadAttributes);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(messages.shown.back(),
              "h.csv has no header line: its first line is the row of k1, not column names");
    EXPECT_TRUE(workspace.attributes.Empty());
    EXPECT_TRUE(workspace.attributes.Files().empty());
}

}  // namespace
