/*
 * Starts the windowed program: parses the arguments, builds the workspace and the services, opens
 * the main window and enters the event loop. A bad command line ends with status 2 and a refused
 * start with 1. A requested screenshot ends the loop with 0 when it was saved and 1 when not.
 */
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "app/CommandIds.h"
#include "app/CommandLine.h"
#include "app/TavrinApp.h"
#include "frames/MainFrame.h"
#include "model/Workspace.h"
#include "qt/AppSettings.h"
#include "qt/QtFileChooser.h"
#include "qt/QtMessageService.h"

namespace {
// Saves a picture of the main window once the first layouts and paints have run.
void ScheduleScreenshot(CTavrinApp& app, const QString& path) {
    // The timer can fire only once the event loop runs. The path is copied because the caller's
    // temporary string is gone by then.
    QTimer::singleShot(200, [&app, path] {
        const bool saved = app.GetMainFrame()->grab().save(path, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
}
}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    std::vector<std::string> args;
    // Qt has already removed the options it handles itself; mid(1) drops the program name.
    for (const QString& arg : QApplication::arguments().mid(1)) {
        args.push_back(arg.toStdString());
    }
    std::string error;
    const auto commandLine = ParseAppCommandLine(args, error);
    if (!commandLine) {
        std::cerr << "tavrin: " << error << "\n";
        return 2;
    }
    CWorkspace workspace;
    CQtFileChooser files;
    CQtMessageService messages;
    CAppSettings settings;
    CTavrinApp app(workspace, CAppServices{files, messages, settings});
    if (!app.InitInstance(*commandLine)) {
        return 1;
    }
    app.RunCommandLineImport(*commandLine);
    if (commandLine->showOverview) {
        app.Commands().Execute(cmd::kTreemapOrMatrix);
    }
    if (!commandLine->screenshot.empty()) {
        ScheduleScreenshot(app, QString::fromStdString(commandLine->screenshot));
    }
    return QApplication::exec();
}
