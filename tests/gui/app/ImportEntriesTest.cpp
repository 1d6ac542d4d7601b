/*
 * Checks that each import command has the right text, an icon and a place in both the toolbar and
 * the File menu, and that triggering it opens the right first dialog. File dialogs are recorded in
 * files.requests, while other dialogs go to the dialog runner, so a test can tell which kind was
 * opened.
 */
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <string>

#include "gui/support/ImportTestSupport.h"

namespace {
// Compares the title with its "&" and returns null when the menu is not there.
QMenu* FileMenu(const CMainFrame& frame) {
    for (QAction* entry : frame.menuBar()->actions()) {
        if (entry->text() == "&File")
            return entry->menu();
    }
    return nullptr;
}
}  // namespace

// The toolbar button and the File-menu entry of each import run its command, whose first
// dialog then asks with its own title.
TEST_F(ImportTest, ToolbarAndFileMenuEntriesRunTheImports) {
    struct Case {
        Command id;
        const char* text;
        const char* firstDialog;  // null: the Kestrix dialog
    };
    const Case cases[] = {
        {&CAppActions::openList, "Open a list", "Open a data file to explore"},
        {&CAppActions::importKestrix, "Import KESTRIX results", nullptr},
        {&CAppActions::compareClusterings, "Compare Two Clustering Results",
         "First Clustering Result File"},
    };
    StartWithPanels();
    std::string dialogTitle;
    // Notes the title and rejects the dialog, so the import stops there without loading anything.
    app->SetDialogRunner([&dialogTitle](QDialog& dialog) {
        dialogTitle = dialog.windowTitle().toStdString();
        return static_cast<int>(QDialog::Rejected);
    });
    QMenu* file = FileMenu(Frame());
    ASSERT_NE(file, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QAction* action = app->Actions().*c.id;
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), c.text);
        EXPECT_TRUE(Frame().ToolBar()->actions().contains(action));
        EXPECT_TRUE(file->actions().contains(action));
        EXPECT_FALSE(action->icon().isNull());
        // Both records are emptied, so what is found after the trigger comes from this case alone.
        files.requests.clear();
        dialogTitle.clear();
        action->trigger();
        if (c.firstDialog != nullptr) {
            ASSERT_EQ(files.requests.size(), 1u);
            EXPECT_EQ(files.requests[0].title, c.firstDialog);
        } else {
            EXPECT_TRUE(files.requests.empty());
            EXPECT_EQ(dialogTitle, "Import Kestrix Results");
        }
    }
}
