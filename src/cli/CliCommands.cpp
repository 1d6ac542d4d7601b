#include "cli/CliCommands.h"

#include "cli/SetsCommand.h"
// matrix command headers

// diagram and ranking command headers

// render command headers


const std::vector<CliCommand>& CliCommands() {
    static const std::vector<CliCommand> commands = {
        {"sets",
         "  sets                      one line per set: index, name, number of elements,\n"
         "                            1 or 0 for visible, colour as #rrggbb\n",
         RunSetsCommand},
        // matrix commands

        // diagram and ranking commands

        // render commands

    };
    return commands;
}

const std::vector<CliStepOption>& CliStepOptions() {
    static const std::vector<CliStepOption> options = {
        // matrix step options

    };
    return options;
}

const CliCommand* FindCliCommand(const std::string& name) {
    for (const CliCommand& command : CliCommands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

const CliStepOption* FindCliStepOption(const std::string& name) {
    for (const CliStepOption& option : CliStepOptions()) {
        if (name == option.name) return &option;
    }
    return nullptr;
}
