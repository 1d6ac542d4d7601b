/*
 * Shows the bundled help pages in a text browser and finds the page that belongs to a widget.
 * HelpPageFor turns a widget into a page name, ShowPage turns that name into a resource address
 * through PageUrl, and the browser keeps the history that Back and Forward walk.
 */
#include "gui/help/HelpWindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
constexpr const char* kPagesFolder = ":/help";
}  // namespace

QString HelpPageFor(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        // An unset property reads as an empty string, so a widget without a page, or with an empty
        // one, passes the question on to its parent.
        const QString page = widget->property(kHelpPageProperty).toString();
        if (!page.isEmpty()) {
            return page;
        }
    }
    return CHelpWindow::kContentsPage;
}

CHelpWindow::CHelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser) {
    setObjectName("help");
    setWindowTitle("Tavrin Help");
    resize(760, 640);
    browser_->setSearchPaths({kPagesFolder});
    // Pages only link to each other; anything else would leave the program's own help.
    browser_->setOpenExternalLinks(false);

    auto* back = new QPushButton("< &Back");
    auto* forward = new QPushButton("&Forward >");
    auto* contents = new QPushButton("&Contents");
    // Both start disabled because there is no history yet; the browser's availability signals
    // switch them from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(kContentsPage); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // Links and history moves change the page without ShowPage, so the title follows the browser's
    // own signal.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle("Tavrin Help - " + browser_->documentTitle()); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
}

QUrl CHelpWindow::PageUrl(const QString& page) {
    // "matrix.html" becomes "qrc:/help/matrix.html"; an anchor after the name stays part of the
    // address.
    return QUrl("qrc" + QString(kPagesFolder) + "/" + page);
}

QStringList CHelpWindow::PageNames() {
    // The ":/help" form is for file access, while the browser is given the "qrc:/help" form of the
    // same folder.
    return QDir(kPagesFolder).entryList({"*.html"}, QDir::Files, QDir::Name);
}

void CHelpWindow::ShowPage(const QString& page) {
    browser_->setSource(PageUrl(page));
    show();
    raise();
    activateWindow();
}
