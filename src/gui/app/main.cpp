#include <algorithm>
#include <functional>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <QTimer>

#include "core/model/Workspace.h"
#include "gui/app/CommandLine.h"
#include "gui/app/TavrinApp.h"
#include "gui/frames/MainFrame.h"
#include "qt/AppSettings.h"
#include "qt/ConsoleMessageService.h"
#include "qt/ProgramInfo.h"
#include "qt/QtFileChooser.h"
#include "qt/QtMessageService.h"
#include "qt/SaveWholeFile.h"

namespace {
// The picture is encoded in memory first, so that a failed write leaves any earlier file.
bool SaveScreenshot(QWidget& window, const std::string& path,
                    const std::vector<std::string>& dataFiles) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::string error = "the picture could not be encoded as PNG";
    if (window.grab().save(&buffer, "PNG") &&
        SaveWholeFile(path, bytes.toStdString(), error, dataFiles)) {
        return true;
    }
    std::cerr << "tavrin: cannot write " << path << ": " << error << "\n";
    return false;
}

// Saves a picture of the main window once the first layouts and paints have run and the
// columns have their final order.
void ScheduleScreenshot(CTavrinApp& app, const CWorkspace& workspace, const std::string& path) {
    QTimer::singleShot(200, [&app, &workspace, path] {
        app.GetMainFrame()->FinishBackgroundWork();
        QApplication::exit(SaveScreenshot(*app.GetMainFrame(), path, workspace.DataFiles()) ? 0
                                                                                            : 1);
    });
}
bool HasQtOptions(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg.size() > 1 && arg[0] == '-' && arg[1] != '-';
    });
}

// Qt takes --session (and -session) with its value as its own session-management option
// and drops both, so the window's --session FILE is taken out before Qt sees the arguments
// and handed back to the parse after it. Returns the arguments for Qt.
std::vector<char*> TakeSessionOption(int argc, char** argv, std::vector<std::string>& taken) {
    std::vector<char*> forQt;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::string(argv[i]) == "--session" && i + 1 < argc) {
            taken = {argv[i], argv[i + 1]};
            ++i;
            continue;
        }
        forQt.push_back(argv[i]);
    }
    forQt.push_back(nullptr);
    return forQt;
}

// Under a memory limit an allocation can fail in any command; the command then stops with a
// message instead of ending the program.
constexpr const char* kOutOfMemory =
    "There is not enough memory to finish the command; what it had not changed yet stays.";

class CTavrinApplication : public QApplication {
public:
    using QApplication::QApplication;
    std::function<void()> outOfMemory;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            if (outOfMemory) {
                outOfMemory();
            }
            return false;
        }
    }
};

int ReportUsageError(const std::string& error) {
    std::cerr << UsageError("tavrin", error, AppUsageLine());
    return kUsageErrorStatus;
}
}  // namespace

int main(int argc, char** argv) {
    // --help, --version and a wrong command line are answered before Qt starts, so that
    // they need no display. Qt's own options (one dash) are known only once it has started.
    const std::vector<std::string> rawArgs(argv + 1, argv + argc);
    switch (FindInfoRequest(rawArgs)) {
        case InfoRequest::kHelp:
            std::cout << AppUsage();
            return 0;
        case InfoRequest::kVersion:
            std::cout << VersionLine("tavrin");
            return 0;
        case InfoRequest::kNone:
            break;
    }
    std::string error;
    if (!HasQtOptions(rawArgs) && !ParseAppCommandLine(rawArgs, error)) {
        return ReportUsageError(error);
    }
    std::vector<std::string> sessionOption;
    std::vector<char*> qtArgv = TakeSessionOption(argc, argv, sessionOption);
    int qtArgc = static_cast<int>(qtArgv.size()) - 1;
    CTavrinApplication qtApp(qtArgc, qtArgv.data());
    std::vector<std::string> args;
    for (const QString& arg : QApplication::arguments().mid(1)) {
        args.push_back(arg.toStdString());
    }
    args.insert(args.end(), sessionOption.begin(), sessionOption.end());
    const auto commandLine = ParseAppCommandLine(args, error);
    if (!commandLine) {
        return ReportUsageError(error);
    }
    // A run that only takes a picture has no one to answer a message box, and records
    // nothing in the settings: its profile is a file of its own, removed at the end.
    const bool unattended = !commandLine->screenshot.empty();
    QTemporaryDir scratchProfile;
    CWorkspace workspace;
    CQtFileChooser files;
    CQtMessageService boxes;
    CConsoleMessageService console(std::cerr);
    CMessageService& messages = unattended ? static_cast<CMessageService&>(console) : boxes;
    CAppSettings settings =
        unattended ? CAppSettings(scratchProfile.filePath("profile.ini")) : CAppSettings();
    CTavrinApp app(workspace, CAppServices{files, messages, settings});
    if (!app.InitInstance(*commandLine)) {
        return unattended ? kUsageErrorStatus : 1;
    }
    qtApp.outOfMemory = [&messages, &app] {
        messages.ShowMessage(app.GetMainFrame(), kOutOfMemory);
    };
    try {
        app.RunCommandLineImport(*commandLine);
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(app.GetMainFrame(), kOutOfMemory);
    }
    if (console.Failed()) {
        return kUsageErrorStatus;
    }
    if (commandLine->showOverview) {
        app.Actions().Run(app.Actions().treemapOrMatrix);
    }
    if (!commandLine->screenshot.empty()) {
        ScheduleScreenshot(app, workspace, commandLine->screenshot);
    }
    return QApplication::exec();
}
