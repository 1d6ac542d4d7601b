#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The name of the dynamic property through which a window names its help page.
inline constexpr char kHelpPageProperty[] = "helpPage";

// The page that F1 opens over the widget: the one named by the widget or its nearest
// parent that names one, the contents page otherwise.
QString HelpPageFor(const QWidget* widget);

// The program's help: HTML pages bundled with the program, read in a text browser with
// Back, Forward and Contents buttons. One window, kept and raised again on every request.
class CHelpWindow : public QWidget {
public:
    static constexpr const char* kContentsPage = "index.html";

    explicit CHelpWindow(QWidget* parent);

    // Shows the page ("matrix.html", possibly with "#anchor") and brings the window up.
    void ShowPage(const QString& page);
    QTextBrowser* Browser() const { return browser_; }

    // The address of a page of the help, and the names of all pages.
    static QUrl PageUrl(const QString& page);
    static QStringList PageNames();

private:
    QTextBrowser* browser_;
};
