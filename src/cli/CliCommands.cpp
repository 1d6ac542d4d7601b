#include "cli/CliCommands.h"

#include "cli/SetsCommand.h"
// matrix command headers
#include "cli/MatrixCommands.h"

// diagram and ranking command headers

// render command headers
#include "cli/RenderCommand.h"


const std::vector<CliCommand>& CliCommands() {
    static const std::vector<CliCommand> commands = {
        {"sets",
         "  sets                      one line per set: index, name, number of elements,\n"
         "                            1 or 0 for visible, colour as #rrggbb\n",
         RunSetsCommand},
        // matrix commands
        {"columns",
         "  columns                   one line per column in matrix order: screen position\n"
         "                            (-1 when hidden), label, degree of aggregation,\n"
         "                            membership count, memberships\n",
         RunColumnsCommand},
        {"export-set",
         "  export-set NAME           what \"Export element information about this set\" writes\n",
         RunExportSetCommand},
        {"export-column",
         "  export-column POS         what \"Export set information about this element\" writes,\n"
         "                            POS = position among all columns\n",
         RunExportColumnCommand},

        // diagram and ranking commands

        // render commands
        {"render",
         "  render matrix --out FILE.png|FILE.svg [--size WxH]\n"
         "                            draws the view as its window would, 1200x800 unless\n"
         "                            --size says otherwise; the extension picks the format\n",
         RunRenderCommand},

    };
    return commands;
}

const std::vector<CliStepOption>& CliStepOptions() {
    static const std::vector<CliStepOption> options = {
        // matrix step options
        {"--order-sets", 1, 1,
         "  --order-sets name|cardinality|mst|hac|top:K\n"
         "                            a set ordering (top:K moves set K to the top)\n",
         ApplyOrderSetsStep},
        {"--hide", 1, 1,
         "  --hide NAME               untick the first set with that name (repeatable)\n",
         ApplyHideStep},
        {"--filter", 1, 1,
         "  --filter N [--gray]       show elements of at least N visible sets; --gray greys\n"
         "                            the others instead of leaving them out\n",
         ApplyFilterStep},
        {"--gray", 0, 0, "", ApplyGrayStep},
        {"--order-columns", 1, 1,
         "  --order-columns name|membership|aggregation|mst|hac\n"
         "                            a column ordering (default: hac, as every rebuild applies)\n",
         ApplyOrderColumnsStep},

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
