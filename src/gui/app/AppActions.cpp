/*
 * Creates the window's commands as child QActions, binds handlers to them and places them in the
 * menus and the toolbar. The member initialisers in the header call Make, Checkable and the two
 * list makers, so every action exists before the constructor body runs. Handle then connects and
 * enables a command, and triggers from menus, buttons, shortcuts or Run all pass through its one
 * running_ flag. The builders share the same action objects, so a changed state or check mark
 * shows everywhere at once.
 */
#include "gui/app/AppActions.h"

#include <initializer_list>
#include <string>

#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include "core/matrix/ColumnOrder.h"
#include "gui/frames/ToolbarIcons.h"

namespace {
// In the lists of menu entries and toolbar buttons.
QAction* const kSeparator = nullptr;

// A null entry becomes a separator, so an action must already be created when it is listed here.
void AddEntries(QMenu& menu, std::initializer_list<QAction*> entries) {
    for (QAction* action : entries) {
        if (action == kSeparator) {
            menu.addSeparator();
        } else {
            menu.addAction(action);
        }
    }
}
}  // namespace

CAppActions::CAppActions(QObject* parent) : QObject(parent) {
    // A QActionGroup is exclusive by default: checking one way of counting unchecks the other.
    auto* counting = new QActionGroup(this);
    counting->addAction(countExclusive);
    counting->addAction(countInclusive);
    // The platform's own quit key; Ctrl+Q where the platform names none (as off screen).
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    appExit->setShortcut(quit.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : quit.front());
}

// Splits text at its tab and prompt at its line break. "&New\tCtrl+N" has its tab at index 4, so
// the text is "&New" and the shortcut "Ctrl+N". A prompt without a line break serves as both
// status tip and tooltip. It reads no other member, which lets the member initialisers call it
// while the object is still being built.
QAction* CAppActions::Make(const char* name, const QString& text, const QString& prompt) {
    const qsizetype tab = text.indexOf('\t');
    auto* action = new QAction(tab < 0 ? text : text.left(tab), this);
    action->setObjectName(name);
    if (tab >= 0) {
        action->setShortcut(QKeySequence(text.mid(tab + 1)));
    }
    if (!prompt.isEmpty()) {
        const qsizetype lineBreak = prompt.indexOf('\n');
        action->setStatusTip(lineBreak < 0 ? prompt : prompt.left(lineBreak));
        action->setToolTip(lineBreak < 0 ? prompt : prompt.mid(lineBreak + 1));
    }
    // Without a handler a command has nothing to do.
    action->setEnabled(false);
    return action;
}

QAction* CAppActions::Checkable(const char* name, const QString& text, const QString& prompt) {
    QAction* action = Make(name, text, prompt);
    action->setCheckable(true);
    return action;
}

// Makes one checkable action per entry of ColumnOrders(), in that order, and groups them so that
// at most one is checked.
std::vector<QAction*> CAppActions::MakeColumnOrders() {
    std::vector<QAction*> orders;
    auto* group = new QActionGroup(this);
    for (const CColumnOrderInfo& order : ColumnOrders()) {
        const std::string name = std::string("sortColumns_") + order.key;
        QAction* action = Checkable(name.c_str(), order.label,
                                    QString("Order the matrix's columns: %1\n%1").arg(order.label));
        // The ordering travels with the action as an int, so it can be read back without relying
        // on the action's position.
        action->setData(static_cast<int>(order.kind));
        group->addAction(action);
        orders.push_back(action);
    }
    return orders;
}

std::array<QAction*, CAppActions::kRecentFileCount> CAppActions::MakeRecentFiles() {
    std::array<QAction*, kRecentFileCount> entries{};
    for (int entry = 0; entry < kRecentFileCount; ++entry) {
        // Object names count from 1 while the array counts from 0: entries[0] is "recentFile1".
        const QString name = QString("recentFile%1").arg(entry + 1);
        entries[static_cast<std::size_t>(entry)] =
            Make(name.toLatin1().constData(), QString(), "Open this document");
        entries[static_cast<std::size_t>(entry)]->setVisible(false);
    }
    return entries;
}

// The handler is moved into the connection and lives as long as it does. A second call for the
// same action adds another handler rather than replacing the first.
void CAppActions::Handle(QAction* action, std::function<void()> handler) {
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        // A handler may run its own event loop, for instance in a modal dialog, and triggers
        // arriving meanwhile are dropped, not queued.
        if (running_) {
            return;
        }
        running_ = true;
        handler();
        running_ = false;
    });
    action->setEnabled(true);
}

// running_ is tested here as well because the connected lambda would skip the handler silently,
// and Run would then report true for a command that never ran.
bool CAppActions::Run(QAction* action) {
    if (running_ || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

void CAppActions::BuildMenus(QMenuBar& bar) const {
    // The File menu names entries 0 to 3 one by one, so a change of kRecentFileCount has to be
    // followed in that list.
    const auto& recent = recentFiles;
    AddEntries(*bar.addMenu("&File"),
               {fileNew,          fileOpen,           openGeneSets, openList,
                importKestrix,    compareClusterings, kSeparator,   loadAttributes,
                kSeparator,       openSession,        saveSession,  fileClose,
                kSeparator,       exportFigure,       kSeparator,   filePrint,
                filePrintPreview, filePrintSetup,     kSeparator,   recent[0],
                recent[1],        recent[2],          recent[3],    kSeparator,
                appExit});
    AddEntries(*bar.addMenu("&Edit"),
               {editUndo, kSeparator, editCut, editCopy, editPaste, kSeparator, copyFigure});
    // The toolbar's commands are in the View menu too, where their shortcuts are listed.
    QMenu* view = bar.addMenu("&View");
    AddEntries(*view, {viewToolbar, viewStatusBar, toggleHorizontalBar, toggleVerticalBar,
                       kSeparator, treemapOrMatrix, changeShape, logScale});
    // The submenu is parented to the View menu because QAction::setMenu does not take ownership.
    auto* sort = new QMenu(view);
    sort->setObjectName("sortColumns");
    for (QAction* order : sortColumns) {
        sort->addAction(order);
    }
    sortColumnsMenu->setMenu(sort);
    view->addAction(sortColumnsMenu);
    AddEntries(*view,
               {countExclusive, countInclusive, intersections, kSeparator, dotCells,
                dotsInSetColours, setSizeBars, deviationBand, tallerSizeBand, shorterSizeBand,
                kSeparator, clusteringOrdering, spanningTreeOrdering, kSeparator, diagramLabels});
    QMenu* window = bar.addMenu("&Window");
    window->setObjectName("windowMenu");
    AddEntries(*window, {windowCascade, windowTile, windowArrange});
    AddEntries(*bar.addMenu("&Help"), {helpFinder, contextHelp, kSeparator, appAbout});
}

void CAppActions::BuildToolBar(QToolBar& bar) const {
    const std::initializer_list<QAction*> buttons = {
        fileOpen,           openGeneSets, openList,           importKestrix,
        compareClusterings, kSeparator,   changeShape,        kSeparator,
        treemapOrMatrix,    kSeparator,   clusteringOrdering, spanningTreeOrdering,
        kSeparator,         logScale,     kSeparator,         appAbout};
    for (QAction* action : buttons) {
        if (action == kSeparator) {
            bar.addSeparator();
            continue;
        }
        // The icon is looked up by object name, so renaming a toolbar command affects its icon
        // too. It is set on the shared action, not on the button.
        action->setIcon(ToolbarIcon(action->objectName()));
        bar.addAction(action);
    }
}

void CAppActions::AddAllTo(QWidget& widget) const {
    // Make parents every action to this object, so a new command is found here without being
    // listed.
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        widget.addAction(action);
    }
}
