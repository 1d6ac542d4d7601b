/*
 * Drives the application inside a googletest program and stands in for the user at its dialogs and
 * menus. A test queues file answers first and then runs a command, which takes them from the front
 * of the queue through the scripted chooser. GuiTest creates the settings before the application,
 * which is handed the fixture's own services, and destroys the application first. Start and the
 * matrix helpers run the event queue before they return, so that a test reads widgets already laid
 * out.
 */
#include "gui/support/GuiTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "gui/frames/MainFrame.h"
#include "gui/matrix/PermMatrixView.h"

namespace {
// One QApplication for the whole test program, made before the first test and destroyed
// after the last.
class CQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and needs argv for its whole life, so both are
        // static and outlast SetUp.
        static int argc = 1;
        static char name[] = "tavrin_gui_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// googletest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new CQtEnvironment);
}  // namespace

std::optional<std::vector<std::string>> CScriptedFileChooser::ChooseOpenFiles(
    QWidget* /*owner*/, const CFileRequest& request) {
    requests.push_back(request);
    if (answers.empty()) {
        return std::nullopt;
    }
    // Copied out before the pop destroys the entry. The entry may itself be nullopt, which cancels
    // one dialog in the middle of a sequence.
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> CScriptedFileChooser::ChooseSaveFile(QWidget* owner,
                                                                const CFileRequest& request) {
    // Shares the queue with the open dialogs and uses up one whole entry: {a, b} gives a, and b is
    // dropped.
    const auto answer = ChooseOpenFiles(owner, request);
    if (!answer || answer->empty()) {
        return std::nullopt;
    }
    return answer->front();
}

void CScriptedMessages::ShowMessage(QWidget* /*owner*/, const std::string& text) {
    shown.push_back(text);
}

void GuiTest::SetUp() {
    settings = std::make_unique<CAppSettings>(QString::fromStdString(temp.PathOf("profile.ini")));
    app = std::make_unique<CTavrinApp>(workspace, CAppServices{files, messages, *settings});
    // A dialog no test answers (the Export Figure options) is confirmed as it opens, as a
    // user pressing Enter would, rather than waiting for input that never comes.
    app->SetDialogRunner([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
}

void GuiTest::TearDown() {
    app.reset();
    ProcessEvents();
}

void GuiTest::Start(const CAppCommandLine& commandLine) {
    ASSERT_TRUE(app->InitInstance(commandLine));
    Frame().resize(1200, 800);
    ProcessEvents();
}

void GuiTest::ProcessEvents() {
    // Handling one event can queue another, as a layout queues a paint, hence several passes; the
    // count is fixed, so a longer chain is not waited for.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

CPermMatrixView* GuiTest::OpenSetsInTheMatrix(const std::vector<std::string>& paths) {
    files.answers.push_back(paths);
    if (!Actions().Run(Actions().fileOpen)) {
        ADD_FAILURE() << "File > Open did not run";
        return nullptr;
    }
    ProcessEvents();
    return ShowTheMatrix();
}

CPermMatrixView* GuiTest::ShowTheMatrix() {
    CPermMatrixView* view = Frame().OpenMatrixWindow();
    if (view != nullptr) {
        Frame().MaximizeChild(Frame().GetMatrixFrame());
        ProcessEvents();
    }
    return view;
}

int RunEnrichmentDialog(QDialog& dialog, CScriptedFileChooser& files, const std::string& collection,
                        int smallestCategory) {
    // Shown without exec(), which would block before the clicks below could be sent.
    dialog.show();
    files.answers.push_back(std::vector<std::string>{collection});
    QTest::mouseClick(dialog.findChild<QPushButton*>("addCollection"), Qt::LeftButton);
    auto* smallest = dialog.findChild<QSpinBox*>("categoryMin");
    QTest::mouseClick(smallest, Qt::LeftButton);
    // Selects the old number so that the typed digits replace it: with 5 in the box, typing 12
    // gives 12 and not 512.
    QTest::keyClick(smallest, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(smallest, QString::number(smallestCategory));
    QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
    return dialog.result();
}

::testing::AssertionResult ChooseFromMatrixMenu(CPermMatrixView& view, const QPoint& point,
                                                const QString& actionName) {
    bool opened = false;
    bool chosen = false;
    view.SetMenuTracker([&](CPermMatrixView::Menu, QMenu& menu, const QPoint&) {
        opened = true;
        for (QAction* action : menu.actions()) {
            if (action->objectName() == actionName) {
                chosen = true;
                action->trigger();
            }
        }
    });
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, point);
    // The tracker set above refers to this call's local flags, so it must be replaced before they
    // go out of scope.
    view.SetMenuTracker([](CPermMatrixView::Menu, QMenu&, const QPoint&) {});
    if (!chosen) {
        return ::testing::AssertionFailure()
               << (opened ? "the menu lacks " : "no menu opened for ") << actionName.toStdString();
    }
    return ::testing::AssertionSuccess();
}
