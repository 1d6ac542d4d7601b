#include "cli/CliCommands.h"

#include "cli/SessionCommand.h"
#include "cli/SetsCommand.h"
#include "qt/SaveWholeFile.h"
// matrix command headers
#include "cli/MatrixCommands.h"

// diagram and ranking command headers
#include "cli/DiagramCommand.h"
#include "cli/RankCommand.h"

// render command headers
#include "cli/RenderCommand.h"

bool WriteCommandOutput(CCliContext& context, const std::string& path, std::string_view bytes,
                        std::string& error) {
    if (path == "-") {
        context.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        context.out.flush();
        if (!context.out) {
            error = "standard output cannot be written";
            return false;
        }
        return true;
    }
    return SaveWholeFile(path, bytes, error, context.session.import.paths);
}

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
        {"rank",
         "  rank pairs|triples overlap|size|pvalue|qvalue|oddsratio|jaccard|enrichment\n"
         "       [--universe N] [--top K] [--visible-only]\n"
         "                            one line per record, best first: rank label (equal\n"
         "                            values share one), the set names, the value (p and q\n"
         "                            in %.6e, the others with 6 decimals); all records\n"
         "                            unless --top. pvalue ... enrichment add the common\n"
         "                            elements, the expected count, q and -log10 p. N: the\n"
         "                            background (default: the distinct elements loaded);\n"
         "                            --visible-only ranks the sets not hidden; oddsratio\n"
         "                            is for pairs only\n",
         RunRankCommand},
        {"diagram",
         "  diagram SET SET [SET]     the model of the diagram of those sets (by name or\n"
         "                            index): one key=value per line: A, B, C (names, as\n"
         "                            ordered), sizeA, sizeB, sizeC, nAB, nAC, nBC, nABC, union\n",
         RunDiagramCommand},

        {"save-session",
         "  save-session FILE|-       writes the session: the import, the set order and\n"
         "                            ticks, the column order, the filter, the shape, the\n"
         "                            diagram and the ranking settings\n",
         RunSaveSessionCommand},

        // render commands
        {"render",
         "  render overview|matrix|fan|venn|strip --out FILE.png|FILE.svg|FILE.pdf|-\n"
         "         [--format png|svg|pdf] [--size WxH] [--labels on|off] [SET...]\n"
         "                            draws the view as a figure; the extension picks the\n"
         "                            format (PDF: one vector page); overview tiles the\n"
         "                            visible sets, fan and venn draw the diagram of two or\n"
         "                            three sets (by name or index), strip the best ten\n"
         "                            triples by intersection size. Without --size the\n"
         "                            overview grows until every element is shown (at most\n"
         "                            16000 pixels a side), the matrix holds every shown\n"
         "                            column and visible row at the cells it takes at\n"
         "                            1200x800 (10 pixels or more, and a line of the set\n"
         "                            labels), the strip takes cells of 150 pixels, fan\n"
         "                            and venn 1200x800. --size draws\n"
         "                            the view at that size instead. --labels (on by default)\n"
         "                            writes the diagrams' names, region counts and legend,\n"
         "                            the strip's counts and the legend of colours.\n"
         "                            --out - writes to standard output, in the format\n"
         "                            --format names (PNG without it). No write replaces a\n"
         "                            device, a pipe or a data file of the loaded sets\n",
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
        if (name == command.name)
            return &command;
    }
    return nullptr;
}

const CliStepOption* FindCliStepOption(const std::string& name) {
    for (const CliStepOption& option : CliStepOptions()) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}
