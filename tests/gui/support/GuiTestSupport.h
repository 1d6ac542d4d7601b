#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include "core/model/Workspace.h"
#include "gui/app/AppActions.h"
#include "gui/app/DocumentWindows.h"
#include "gui/app/ImportCommands.h"
#include "gui/app/SessionCommands.h"
#include "gui/app/TavrinApp.h"
#include "qt/AppSettings.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "support/TempDir.h"

// The child widget of the object name, which the test expects to be there.
template <typename Widget>
Widget* Named(const QWidget& parent, const char* name) {
    Widget* widget = parent.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Answers file dialogs from a queue; an empty queue answers "cancelled".
class CScriptedFileChooser : public CFileChooser {
public:
    std::deque<std::optional<std::vector<std::string>>> answers;
    std::vector<CFileRequest> requests;

    std::optional<std::vector<std::string>> ChooseOpenFiles(QWidget* owner,
                                                            const CFileRequest& request) override;
    std::optional<std::string> ChooseSaveFile(QWidget* owner, const CFileRequest& request) override;
};

// Records every message instead of showing it.
class CScriptedMessages : public CMessageService {
public:
    std::vector<std::string> shown;
    int beeps = 0;

    void ShowMessage(QWidget* owner, const std::string& text) override;
    void Beep() override { ++beeps; }
};

// Counts the paint events a widget receives.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

class CPermMatrixView;
class QDialog;

// Fills the enrichment dialog as a user would: adds the collection (answered through files),
// types the smallest category size and clicks OK; returns the dialog's result.
int RunEnrichmentDialog(QDialog& dialog, CScriptedFileChooser& files, const std::string& collection,
                        int smallestCategory);

// A command of the window, as a member of the actions, for tables of commands.
using Command = QAction* const CAppActions::*;

// Right-clicks the matrix view at point, as a user would, and chooses the action of that
// object name from the context menu that opens; fails when no menu opens or it lacks the
// action. It leaves the view with a menu tracker that chooses nothing.
::testing::AssertionResult ChooseFromMatrixMenu(CPermMatrixView& view, const QPoint& point,
                                                const QString& actionName);

// A started application on the offscreen platform with scripted services, its own
// workspace (fixed palette seed) and its own settings file. Dialogs a test does not answer
// through app->SetDialogRunner are confirmed as they open.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application as the command line would, without arguments by default.
    void Start(const CAppCommandLine& commandLine = {});
    CMainFrame& Frame() const { return *app->GetMainFrame(); }
    CAppActions& Actions() const { return app->Actions(); }
    // Lets queued events (layouts, timers of 0 ms, paints) run.
    static void ProcessEvents();
    // Opens the files through File > Open, then shows the matrix as ShowTheMatrix does.
    CPermMatrixView* OpenSetsInTheMatrix(const std::vector<std::string>& paths);
    // Opens the matrix window over the sets loaded, maximised, and lets it lay itself out;
    // its view, or nothing without a document.
    CPermMatrixView* ShowTheMatrix();

    CTempDir temp;
    CWorkspace workspace{42u};
    CScriptedFileChooser files;
    CScriptedMessages messages;
    std::unique_ptr<CAppSettings> settings;
    std::unique_ptr<CTavrinApp> app;
};
