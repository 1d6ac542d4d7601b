#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliArguments.h"
#include "core/import/KestrixTables.h"
#include "core/model/Session.h"
#include "core/model/Workspace.h"

// What a command or a step option works on: the loaded workspace and where to write.
struct CCliContext {
    CWorkspace& workspace;
    CKestrixTables& tables;
    const CCliArguments& arguments;
    std::ostream& out;
    std::ostream& err;
    // The session as loaded (--session) or as the other inputs begin one: its import and,
    // for a loaded session, the diagram it holds.
    const CSession& session;
};

// A command: runs on the loaded data and returns the exit status (2 after printing one
// line on err when its arguments are wrong).
struct CliCommand {
    const char* name;
    const char* usage;  // lines for the usage text, each ending in "\n"
    std::function<int(CCliContext&, const std::vector<std::string>& args)> run;
};

// An option applied after loading, in command-line order. On failure it sets error to a
// one-line message.
struct CliStepOption {
    const char* name;
    int minValues;
    int maxValues;
    const char* usage;
    std::function<bool(CCliContext&, const std::vector<std::string>& values, std::string& error)>
        apply;
};

// Refuses arguments that ask for what cannot be, as every wrong command line is refused:
// the message, the usage line and the pointer to --help on err. Returns the exit status.
int RefuseCommandLine(CCliContext& context, const std::string& message);

// Writes a command's output file: "-" is standard output, any other path is written
// through SaveWholeFile, which refuses the session's data files. False with error set.
bool WriteCommandOutput(CCliContext& context, const std::string& path, std::string_view bytes,
                        std::string& error);

const std::vector<CliCommand>& CliCommands();
const std::vector<CliStepOption>& CliStepOptions();
const CliCommand* FindCliCommand(const std::string& name);
const CliStepOption* FindCliStepOption(const std::string& name);
