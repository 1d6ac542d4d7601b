/*
 * Tests the program icon, the keyboard shortcuts and the Window menu on a running main window.
 * Actions are looked up through member pointers or by searching the menus, and keys are sent to
 * the main window, so the path from key to action to visible effect is covered. Tests that press
 * keys wait until the window is active first, because Qt runs a window's shortcuts only while that
 * window is active. Menus are found by their exact title, including the "&" that marks the access
 * key.
 */
#include <map>
#include <string>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "gui/app/AboutDialog.h"
#include "gui/app/AppActions.h"
#include "gui/app/AppIcon.h"
#include "gui/frames/MainFrame.h"
#include "gui/support/GuiTestSupport.h"

namespace {
// The examples directory is a string constant set by the build, so the tests do not depend on the
// working directory.
std::string Example(const char* name) {
    return std::string(TAVRIN_EXAMPLES_DIR) + "/" + name;
}

// Brings an icon to one size and one pixel format, so that two images are equal exactly when their
// pixels are.
QImage ImageOf(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Reads the page from the resources built into the program. A page that cannot be opened gives an
// empty string, which the caller checks for.
QString KeysPage() {
    QFile file(":/help/keys.html");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns null when no entry has the title, so callers check the result before using it.
QMenu* MenuNamed(QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// Pointers to members rather than actions, because the actions exist only once a test has started
// the application.
constexpr Command kToolbarCommands[] = {&CAppActions::treemapOrMatrix, &CAppActions::changeShape,
                                        &CAppActions::clusteringOrdering,
                                        &CAppActions::spanningTreeOrdering, &CAppActions::logScale};
}  // namespace

TEST(AppIcon, IsTheBundledScalableImage) {
    const QImage image = ImageOf(AppIcon());
    ASSERT_FALSE(image.isNull());
    // The image is drawn, not Qt's empty icon: the middle is opaque.
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    // The large pixmap is turned into an icon again and scaled down. Scaling keeps the
    // proportions, so an empty or oblong image would not come out as 32 by 32.
    EXPECT_EQ(ImageOf(AppIcon().pixmap(256, 256)).size(), QSize(32, 32));
}

TEST_F(GuiTest, MainWindowChildrenAndAboutBoxShowTheProgramIcon) {
    Start();
    app->Imports().OpenSetFiles({Example("cell_cycle.txt"), Example("hypoxia.txt")});
    ProcessEvents();
    const QImage expected = ImageOf(AppIcon());
    EXPECT_EQ(ImageOf(Frame().windowIcon()), expected);
    ASSERT_NE(Frame().GetTreemapFrame(), nullptr);
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    EXPECT_EQ(ImageOf(Frame().GetTreemapFrame()->windowIcon()), expected);
    EXPECT_EQ(ImageOf(Frame().GetMatrixFrame()->windowIcon()), expected);

    CAboutDlg about(&Frame());
    const auto labels = about.findChildren<QLabel*>();
    // Each label's picture is compared with the icon drawn at that label's own size, since the
    // same icon differs in its pixels from size to size. Labels that hold only text have a null
    // pixmap and are left out first.
    const auto shown = std::count_if(labels.begin(), labels.end(), [](const QLabel* label) {
        const QPixmap pixmap = label->pixmap();
        return !pixmap.isNull() &&
               pixmap.toImage().convertToFormat(QImage::Format_ARGB32) ==
                   AppIcon().pixmap(pixmap.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    });
    EXPECT_EQ(shown, 1);
    const auto text = std::find_if(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text().startsWith("Tavrin Version");
    });
    // Guards the dereference below: without a matching label the iterator is the end of the list.
    ASSERT_NE(text, labels.end());
    // The version is a string literal joined to the text before it when the test is compiled.
    EXPECT_EQ((*text)->text(), "Tavrin Version " TAVRIN_VERSION);
}

TEST_F(GuiTest, ToolbarCommandsHaveShortcutsListedInTheViewMenuAndTheHelp) {
    Start();
    QMenu* view = MenuNamed(Frame().menuBar(), "&View");
    ASSERT_NE(view, nullptr);
    for (Command id : kToolbarCommands) {
        SCOPED_TRACE(id);
        QAction* action = app->Actions().*id;
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->shortcut().isEmpty());
        EXPECT_TRUE(view->actions().contains(action));
    }
    // No two commands share a key, and the help's key table lists every key.
    const QString keysPage = KeysPage();
    ASSERT_FALSE(keysPage.isEmpty());
    std::map<QString, QString> owners;
    // Goes through all actions below the actions object, not only those of the toolbar, so a clash
    // with any of their keys is found.
    for (QAction* action : app->Actions().findChildren<QAction*>()) {
        // Actions without a key would otherwise all share the empty key and be reported as a
        // clash.
        if (action->shortcut().isEmpty()) {
            continue;
        }
        const QString key = action->shortcut().toString();
        EXPECT_FALSE(owners.count(key)) << key.toStdString() << ": " << action->text().toStdString()
                                        << " and " << owners[key].toStdString();
        owners[key] = action->text();
        // The cell's tags are part of the search, so the row for "Ctrl+Shift+S" does not count as
        // one for "Ctrl+S", whose text it begins with.
        EXPECT_TRUE(keysPage.contains("<td>" + key + "</td>"))
            << key.toStdString() << " (" << action->text().toStdString()
            << ") is missing from the help's keys";
    }
}

TEST_F(GuiTest, ShortcutsRunTheirCommands) {
    Start();
    app->Imports().OpenSetFiles(
        {Example("cell_cycle.txt"), Example("hypoxia.txt"), Example("dna_repair.txt")});
    ProcessEvents();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // The starting state matters: the switch is pressed once and must take the matrix away and
    // bring the treemap up.
    ASSERT_TRUE(Frame().GetMatrixFrame()->isVisible());

    const QKeySequence switchKey = app->Actions().treemapOrMatrix->shortcut();
    QTest::keySequence(&Frame(), switchKey);
    EXPECT_FALSE(Frame().GetMatrixFrame()->isVisible());
    EXPECT_TRUE(Frame().GetTreemapFrame()->isVisible());

    const ElementShape shape = workspace.GetElementShape();
    QTest::keySequence(&Frame(), app->Actions().changeShape->shortcut());
    EXPECT_NE(workspace.GetElementShape(), shape);

    const bool logScale = workspace.matrix.GetLogScale();
    QTest::keySequence(&Frame(), app->Actions().logScale->shortcut());
    EXPECT_NE(workspace.matrix.GetLogScale(), logScale);
}

// The platform's quit key (Ctrl+Q on Linux desktops) closes the window through File > Exit.
TEST_F(GuiTest, QuitKeyRunsExit) {
    Start();
    Frame().show();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    // Some platforms have no standard quit key and give an empty list; Ctrl+Q is expected there.
    const QKeySequence expected = quit.isEmpty() ? QKeySequence("Ctrl+Q") : quit.front();
    EXPECT_EQ(app->Actions().appExit->shortcut(), expected);
    // Must be set up before the key is pressed, as a spy records only the signals that come after
    // it was made.
    QSignalSpy exits(app->Actions().appExit, &QAction::triggered);
    QTest::keySequence(&Frame(), expected);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(Frame().isVisible());
}

// The Window menu lists the open windows under its commands, the active one checked, and
// choosing one makes it the active window.
TEST_F(GuiTest, WindowMenuListsTheChildWindows) {
    Start();
    app->Imports().OpenSetFiles({Example("cell_cycle.txt"), Example("hypoxia.txt")});
    ProcessEvents();
    QMenu* window = MenuNamed(Frame().menuBar(), "&Window");
    ASSERT_NE(window, nullptr);
    // The second round picks the window that the first one left, so both entries are triggered and
    // the check mark is seen to move.
    for (int round = 0; round < 2; ++round) {
        emit window->aboutToShow();  // listed anew each time the menu opens
        QStringList titles;
        QAction* inactive = nullptr;
        for (QAction* entry : window->actions()) {
            // Only the entries for windows are checkable, which sets them apart from the menu's
            // commands.
            if (entry->isCheckable()) {
                titles << entry->text();
                EXPECT_EQ(
                    entry->isChecked(),
                    entry->text().endsWith(Frame().MdiArea()->activeSubWindow()->windowTitle()))
                    << entry->text().toStdString();
                if (!entry->isChecked()) {
                    inactive = entry;
                }
            }
        }
        ASSERT_EQ(titles.size(), 2) << titles.join(", ").toStdString();
        EXPECT_TRUE(titles[0].startsWith("&1 ")) << titles[0].toStdString();
        EXPECT_TRUE(titles[1].startsWith("&2 ")) << titles[1].toStdString();
        // With two windows one entry must be unchecked; without it there would be nothing to
        // choose below.
        ASSERT_NE(inactive, nullptr);
        // Drops the number in front: "&2 Name" becomes "Name", which is the window's title. It is
        // read before the trigger, while the entry still belongs to this listing.
        const QString chosen = inactive->text().mid(3);
        inactive->trigger();
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow()->windowTitle(), chosen);
    }
}
