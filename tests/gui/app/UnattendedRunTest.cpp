// The window's program run as a script runs it: with --screenshot and no one to answer.
// Each case starts the real program, so that its own handling of the arguments (before Qt
// takes some of them) is what is tested.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// The status is the program's exit code, or -1 when the pipe could not be made or the program did
// not exit normally. The text is what it wrote to stderr.
struct ProgramRun {
    int status = -1;
    std::string err;
};

// Runs the window's program off screen with a settings folder of its own.
ProgramRun RunTavrin(const std::vector<std::string>& args, const std::string& configHome) {
    int errPipe[2];
    if (pipe(errPipe) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(errPipe[0]);
        // From here on, whatever the child writes to stderr goes into the pipe, also after execv
        // has replaced the process image.
        dup2(errPipe[1], STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        // execv wants pointers to non-const characters and a null pointer at the end. The strings
        // stay owned by args, which lives until the call.
        std::vector<char*> argv = {const_cast<char*>(TAVRIN_GUI_PROGRAM)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(TAVRIN_GUI_PROGRAM, argv.data());
        // Reached only if execv fails. _exit leaves without running the exit handlers the child
        // inherited from the test process.
        _exit(127);
    }
    // The parent gives up its write end; otherwise the read below would never see the end of the
    // data, even after the child has gone.
    close(errPipe[1]);
    ProgramRun run;
    char buffer[512];
    // The pipe is emptied before waiting for the child. The other way round, a child with more
    // output than the pipe holds would block while the parent waits for it.
    for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        run.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(UnattendedRun, MessagesGoToStderrAndErrorsEndTheRun) {
    CTempDir dir;
    // x stands twice in this file, which gives the one repeated entry in one file that the session
    // case expects.
    const std::string a = dir.Write("a.txt", "x\ny\nx\n");
    const std::string b = dir.Write("b.txt", "y\n");
    std::string session;
    {
        // A session as the batch front end writes it: a of version 2, b unticked.
        session = dir.Write("s.tavrin",
                            "{\"format\": \"tavrin-session\", \"version\": 2, "
                            "\"import\": {\"kind\": \"set files\", \"paths\": [\"" +
                                a + "\", \"" + b +
                                "\"]}, \"sets\": [{\"name\": \"a\", \"ticked\": "
                                "true}, {\"name\": \"b\", \"ticked\": false}], "
                                "\"columnOrder\": \"hac\", \"columns\": [], "
                                "\"filter\": {\"threshold\": 0, \"grey\": false}, "
                                "\"diagram\": {\"kind\": \"fan\", \"sets\": []}, "
                                "\"elementShape\": \"circles\", \"ranking\": "
                                "{\"domain\": \"pairs\", \"criterion\": \"size\", "
                                "\"background\": 0, \"amongTicked\": false, "
                                "\"diagramKind\": \"fan\"}}");
    }
    std::string newer = session;
    {
        std::string text = ReadWholeFile(session);
        // The searched text is 12 characters long, quotes included, so exactly the version entry
        // is replaced and the rest of the session stays the same.
        text.replace(text.find("\"version\": 2"), 12, "\"version\": 3");
        newer = dir.Write("newer.tavrin", text);
    }
    std::string gmt;
    // Writes 130 sets of one element each, S0 to S129. With 128 loaded, 2 are left out, as the
    // message expected below says.
    for (int i = 0; i < 130; ++i) {
        gmt += "S" + std::to_string(i) + "\td\tg" + std::to_string(i) + "\n";
    }
    const std::string collection = dir.Write("c.gmt", gmt);
    // The length of 11 is given because the data contains zero bytes; without it the string would
    // end before the first of them.
    const std::string damaged =
        dir.Write("cut.txt.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x4b", 11));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string err;  // a line stderr holds
    };
    const std::vector<Case> cases = {
        {"a session", {"--session", session}, 0, "tavrin: 1 repeated entry merged in 1 file\n"},
        {"a newer session", {"--session", newer}, 2, "a session of version 3"},
        {"a damaged file",
         {"--sets", a, damaged},
         2,
         "tavrin: " + damaged + " is damaged: unexpected end of compressed data\n"},
        {"a large collection",
         {"--gmt", collection},
         0,
         "tavrin: 2 matching sets are left out; only the first 128 are loaded.\n"},
    };
    const std::string config = dir.PathOf("config");
    std::filesystem::create_directory(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string picture = dir.PathOf("shot.png");
        // The cases share one picture path, so the picture of an earlier run is removed first.
        // Otherwise the check for its existence would say nothing about this run.
        std::filesystem::remove(picture);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--size", "600x400", "--screenshot", picture});
        const ProgramRun run = RunTavrin(args, config);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // A picture must exist exactly when the run was to succeed: status 0 leaves one, status 2
        // leaves none.
        EXPECT_EQ(std::filesystem::exists(picture), c.status == 0);
    }
    // Runs that only take a picture record nothing in the settings.
    EXPECT_TRUE(std::filesystem::is_empty(config));
}
