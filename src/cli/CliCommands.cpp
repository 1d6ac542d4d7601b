#include "cli/CliCommands.h"

#include "cli/SetsCommand.h"
// matrix command headers

// diagram and ranking command headers
#include "cli/DiagramCommand.h"
#include "cli/RankCommand.h"

// render command headers


const std::vector<CliCommand>& CliCommands() {
    static const std::vector<CliCommand> commands = {
        {"sets",
         "  sets                      one line per set: index, name, number of elements,\n"
         "                            1 or 0 for visible, colour as #rrggbb\n",
         RunSetsCommand},
        // matrix commands

        // diagram and ranking commands
        {"rank",
         "  rank pairs|triples overlap|size [--top K]\n"
         "                            one line per record, best first: rank label (equal\n"
         "                            values share one), the set names, the value with 6\n"
         "                            decimals; all records unless --top\n",
         RunRankCommand},
        {"diagram",
         "  diagram SET SET [SET]     the model of the diagram of those sets (by name or\n"
         "                            index): one key=value per line: A, B, C (names, as\n"
         "                            ordered), sizeA, sizeB, sizeC, nAB, nAC, nBC, nABC, union\n",
         RunDiagramCommand},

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
