/*
 * Holds the bundled help pages against the program they describe. The first two tests read the raw
 * HTML through PageText and search it as text, while the third shows the pages in a help window
 * and follows a link by a real click. The GuiTest cases call Start() before they reach the frame,
 * its menus and its panels, and compare these with the pages or with the page that F1 opens. Menu
 * names are compared in both directions, so a stale name in the help fails as surely as an
 * undocumented command.
 */
#include <set>
#include <string>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "gui/app/AppActions.h"
#include "gui/frames/MainFrame.h"
#include "gui/help/HelpWindow.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/support/GuiTestSupport.h"
#include "qt/AppSettings.h"

namespace {
std::string Example(const char* name) {
    return std::string(TAVRIN_EXAMPLES_DIR) + "/" + name;
}

// A page that cannot be opened gives an empty string, just as an empty page does, so callers see a
// missing page as missing text. The name goes into the path as it is and must carry no '#' part.
QString PageText(const QString& page) {
    QFile file(":/help/" + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Only targets in double quotes are found. They come in page order with duplicates kept, and a
// target such as "#mst" keeps its '#'.
QStringList Links(const QString& html) {
    QStringList links;
    static const QRegularExpression href("href=\"([^\"]*)\"");
    for (const QRegularExpressionMatch& match : href.globalMatch(html)) {
        links << match.captured(1);
    }
    return links;
}

// The closing quote is part of the search, so the anchor "mst" is not found in name="mst2".
bool HasAnchor(const QString& html, const QString& anchor) {
    return html.contains("name=\"" + anchor + "\"") || html.contains("id=\"" + anchor + "\"");
}

// Where the link to href starts in the document, -1 when it has none.
int LinkPosition(const QTextDocument& document, const QString& href) {
    // A fragment is a run of text in one character format, so the first fragment whose format
    // carries the href begins the link.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() == href) {
                return it.fragment().position();
            }
        }
    }
    return -1;
}

QString IdName(const char* name) {
    return QString::fromLatin1(name);
}

// Gives the page in the form the F1 cases use, such as "diagrams.html#strip", and an empty string
// while there is no help window.
QString ShownPage(const CMainFrame& frame) {
    const CHelpWindow* help = frame.GetHelpWindow();
    if (help == nullptr) {
        return {};
    }
    const QUrl source = help->Browser()->source();
    return source.fileName() + (source.hasFragment() ? "#" + source.fragment() : QString());
}
}  // namespace

// Every link of every page names a bundled page and, after a '#', an anchor on it; every
// page can be reached from the contents.
TEST(HelpPages, EveryLinkResolvesAndEveryPageIsReachable) {
    const QStringList pages = CHelpWindow::PageNames();
    ASSERT_TRUE(pages.contains(CHelpWindow::kContentsPage)) << pages.join(' ').toStdString();
    // A page enters this set when it is queued, not when it is read, so each page is read once and
    // pages that link to each other cannot keep the loop going.
    std::set<QString> reached{CHelpWindow::kContentsPage};
    QStringList toVisit{CHelpWindow::kContentsPage};
    while (!toVisit.isEmpty()) {
        const QString page = toVisit.takeFirst();
        const QString html = PageText(page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        for (const QString& link : Links(html)) {
            SCOPED_TRACE(page.toStdString() + " -> " + link.toStdString());
            // A colon would mean a scheme such as "http:".
            EXPECT_FALSE(link.contains(':')) << "the help links to nothing outside itself";
            // A bare "#mst" has nothing before the '#' and points into the page itself;
            // "orderings.html#mst" splits into that page and the anchor "mst". Without a '#' the
            // anchor is empty and only the page is checked.
            const QString target =
                link.section('#', 0, 0).isEmpty() ? page : link.section('#', 0, 0);
            const QString anchor = link.section('#', 1);
            // Stops the test here, so that an unlisted page is never queued and read.
            ASSERT_TRUE(pages.contains(target));
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(HasAnchor(PageText(target), anchor));
            }
            if (reached.insert(target).second) {
                toVisit << target;
            }
        }
    }
    for (const QString& page : pages) {
        EXPECT_TRUE(reached.count(page)) << page.toStdString() << " is linked from no page";
    }
}

// Every criterion the ranking panel offers has its row in the help's table of formulas.
TEST(HelpPages, TheRankingPageDefinesEveryCriterion) {
    const QString html = PageText("ranking.html");
    for (const QString& name : CRFFFormView::CriterionNames()) {
        // Looks for the name as the end of a table cell, right after a closing anchor tag, so a
        // mention in running text does not count.
        EXPECT_TRUE(html.contains("</a>" + name + "</td>")) << name.toStdString();
    }
}

TEST(HelpPages, LinksFollowInTheBrowserAndEveryPageHasATitle) {
    CHelpWindow help(nullptr);
    for (const QString& page : CHelpWindow::PageNames()) {
        help.ShowPage(page);
        EXPECT_FALSE(help.Browser()->documentTitle().isEmpty()) << page.toStdString();
        // A title alone is not enough: the page must also show more than 200 characters of text.
        EXPECT_GT(help.Browser()->document()->characterCount(), 200) << page.toStdString();
    }
    // Clicking a relative link of a shown page opens the page it names.
    help.resize(760, 640);
    help.ShowPage("keys.html");
    QTextBrowser& browser = *help.Browser();
    const int position = LinkPosition(*browser.document(), "orderings.html#mst");
    ASSERT_GE(position, 0);
    // The cursor goes one character into the link, so that the click lands on its text and not at
    // its edge. The link has to be scrolled into view first, because cursorRect is in viewport
    // coordinates and the click is sent to the viewport.
    QTextCursor cursor(browser.document());
    cursor.setPosition(position + 1);
    browser.ensureCursorVisible();
    browser.setTextCursor(cursor);
    browser.ensureCursorVisible();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(cursor).center());
    EXPECT_EQ(browser.source().toString().toStdString(),
              CHelpWindow::PageUrl("orderings.html#mst").toString().toStdString());
    // The address alone could change without the page being loaded, so its text is checked too.
    EXPECT_TRUE(help.Browser()->toPlainText().contains("Minimum-cost spanning tree"));
    help.Browser()->backward();
    EXPECT_EQ(help.Browser()->source().fileName(), "keys.html");
}

// Every "Menu > Command" that a page names in bold is an entry of that menu, and every entry
// of the menu bar is named on some page, so that a renamed or a new command cannot go
// unnoticed by the help.
TEST_F(GuiTest, EveryMenuCommandNamedOnAPageExistsAndEveryOneIsNamed) {
    Start();
    std::set<QString> entries;
    for (QAction* menuAction : Frame().menuBar()->actions()) {
        ASSERT_NE(menuAction->menu(), nullptr);
        // The '&' only marks the shortcut letter: "&File" becomes "File". Only direct entries of
        // each menu are gathered, so a submenu counts as one entry under its own title.
        const QString menu = QString(menuAction->text()).remove('&');
        for (QAction* action : menuAction->menu()->actions()) {
            // The recent imports change with what was loaded; formats.html describes them.
            const auto& recent = app->Actions().recentFiles;
            if (action->isSeparator() ||
                std::find(recent.begin(), recent.end(), action) != recent.end()) {
                continue;
            }
            entries.insert(menu + " > " + QString(action->text()).remove('&'));
        }
    }
    // Shows that the paths are built in the form the pages use before anything is compared with
    // them.
    ASSERT_TRUE(entries.count("File > Open..."));
    std::set<QString> named;
    // Matches bold text that holds an escaped '>' and no inner tag. Other bold text is not taken
    // for a command.
    static const QRegularExpression bold("<b>([^<]*&gt;[^<]*)</b>");
    for (const QString& page : CHelpWindow::PageNames()) {
        for (const QRegularExpressionMatch& match : bold.globalMatch(PageText(page))) {
            // simplified() turns a line break inside the HTML into a single space, so a path
            // wrapped over two lines still equals its entry. No entity but &gt; is decoded.
            const QString path = match.captured(1).replace("&gt;", ">").simplified();
            EXPECT_TRUE(entries.count(path))
                << page.toStdString() << " names " << path.toStdString() << ", no menu entry";
            named.insert(path);
        }
    }
    for (const QString& entry : entries) {
        EXPECT_TRUE(named.count(entry))
            << entry.toStdString()
            << " is named on no help page (name it in bold: <b>Menu &gt; Command</b>)";
    }
}

// F1 opens the help window on the page of what the pointer is over.
TEST_F(GuiTest, F1OpensThePageOfThePanelUnderThePointer) {
    Start();
    // Sets are loaded first because one of the cases points at the matrix frame, which is asserted
    // to exist below.
    app->Imports().OpenSetFiles({Example("cell_cycle.txt"), Example("hypoxia.txt")});
    // The offscreen platform's screen is 800 x 600; the pointer must stay on it.
    Frame().setGeometry(0, 0, 780, 580);
    ProcessEvents();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    struct Case {
        QWidget* under;
        const char* page;
    };
    const Case cases[] = {
        {Frame().GetSelectionPanel()->findChild<QWidget*>(IdName(CSetSelectionFormView::kSetList)),
         "selection.html"},
        {Frame().GetSelectionPanel()->findChild<QWidget*>(
             IdName(CSetSelectionFormView::kDiagramView)),
         "diagrams.html"},
        {Frame().GetRankingPanel()->findChild<QWidget*>(IdName(CRFFFormView::kStrip)),
         "diagrams.html#strip"},
        {Frame().GetRankingPanel()->findChild<QWidget*>(IdName(CRFFFormView::kElementList)),
         "ranking.html"},
        {Frame().GetMatrixFrame()->widget(), "matrix.html"},
        {Frame().menuBar(), "index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(c.under, nullptr);
        // A widget scrolled out of view has its centre where the pointer cannot hit it.
        Frame().GetSelectionPanel()->ensureWidgetVisible(c.under);
        QCursor::setPos(c.under->mapToGlobal(c.under->rect().center()));
        // Makes sure that nothing else covers the spot, or the case would test another widget's
        // page. A child is accepted, since the pointer may hit an inner part such as a list's
        // viewport.
        const QWidget* pointed = QApplication::widgetAt(QCursor::pos());
        ASSERT_TRUE(pointed == c.under || c.under->isAncestorOf(pointed));
        // The key goes to the main frame in every case, so only the pointer's place can make the
        // difference between the pages.
        QTest::keyClick(&Frame(), Qt::Key_F1);
        ASSERT_NE(Frame().GetHelpWindow(), nullptr);
        EXPECT_TRUE(Frame().GetHelpWindow()->isVisible());
        EXPECT_EQ(ShownPage(Frame()).toStdString(), c.page);
        // The next case needs the main frame active again, without the help window in front of its
        // widget.
        Frame().GetHelpWindow()->close();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }
    QAction* help = app->Actions().helpFinder;
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(help->text(), "Tavrin &Help");
}

// Every control a user can work in either panel says what it does.
TEST_F(GuiTest, EveryControlOfBothPanelsHasAWhatsThisText) {
    Start();
    for (QWidget* panel : {static_cast<QWidget*>(Frame().GetSelectionPanel()),
                           static_cast<QWidget*>(Frame().GetRankingPanel())}) {
        int controls = 0;
        // The search goes through all levels of the panel, so controls nested in group boxes or
        // other containers are found too.
        for (QWidget* widget : panel->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QAbstractItemView*>(widget);
            // Scroll bars and the parts of composite widgets belong to their owner; they
            // carry no name or one of Qt's own.
            if (!control || widget->objectName().isEmpty() ||
                widget->objectName().startsWith("qt_")) {
                continue;
            }
            ++controls;
            // Either text will do; a control fails only when it has neither.
            EXPECT_FALSE(widget->whatsThis().isEmpty() && widget->toolTip().isEmpty())
                << panel->objectName().toStdString() << " control "
                << widget->objectName().toStdString();
        }
        // Without this, a panel whose controls had lost their names would pass with nothing
        // checked.
        EXPECT_GT(controls, 0);
    }
}
