#include "gui/app/AppActions.h"

#include <gtest/gtest.h>

#include <set>

#include <QMenu>
#include <QMenuBar>

// Tests find commands by member and widgets by name, so every command has a readable name
// of its own, and every entry of the menus is one of the commands.
TEST(AppActions, EveryCommandHasItsOwnReadableNameAndTheMenusHoldOnlyCommands) {
    CAppActions actions;
    std::set<QString> names;
    for (const QAction* action : actions.findChildren<QAction*>()) {
        const QString name = action->objectName();
        EXPECT_FALSE(name.isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(name.front().isDigit()) << name.toStdString();
        EXPECT_TRUE(names.insert(name).second) << name.toStdString() << " twice";
    }
    QMenuBar bar;
    actions.BuildMenus(bar);
    for (QAction* menu : bar.actions()) {
        for (QAction* entry : menu->menu()->actions()) {
            EXPECT_TRUE(entry->isSeparator() || entry->parent() == &actions)
                << entry->text().toStdString();
        }
    }
}

// A command runs only when it has a handler and is enabled, and never while another one
// runs (a shortcut pressed inside a command's dialog waits for nothing and does nothing).
TEST(AppActions, RunsEnabledCommandsOneAtATime) {
    CAppActions actions;
    int opened = 0;
    int closed = 0;
    EXPECT_FALSE(actions.Run(actions.fileOpen));  // no handler yet
    actions.Handle(actions.fileClose, [&] { ++closed; });
    actions.Handle(actions.fileOpen, [&] {
        ++opened;
        EXPECT_FALSE(actions.Run(actions.fileClose));
        actions.fileClose->trigger();
    });
    EXPECT_TRUE(actions.Run(actions.fileOpen));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    actions.fileOpen->setEnabled(false);
    EXPECT_FALSE(actions.Run(actions.fileOpen));
    EXPECT_TRUE(actions.Run(actions.fileClose));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}
