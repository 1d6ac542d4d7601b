/*
 * Holds the two tables that drive the command line, one of commands and one of options applied
 * after loading, with the lookups by name into them. The argument parser reads the tables to know
 * where options end and how many values each takes, the usage text prints their entries in table
 * order, and a looked-up entry carries the function to run. Two helpers serve the command
 * functions: one refuses wrong arguments, the other writes an output file or standard output while
 * naming the input files that must not be overwritten. The tables are built on first use and stay
 * unchanged, so pointers to their entries remain valid.
 */
#include "cli/CliCommands.h"

#include "cli/AttributeCommands.h"
#include "cli/SessionCommand.h"
#include "cli/SetsCommand.h"
#include "qt/ProgramInfo.h"
#include "qt/SaveWholeFile.h"
// matrix command headers
#include "cli/MatrixCommands.h"

// diagram and ranking command headers
#include "cli/DiagramCommand.h"
#include "cli/RankCommand.h"

// enrichment command headers
#include "cli/EnrichCommand.h"

// render command headers
#include "cli/RenderCommand.h"

// Returning the status lets a command refuse in one statement, return RefuseCommandLine(context,
// message), as RunDiagramCommand does for a wrong number of sets. It only reports and does not end
// the program, so a caller that drops the returned value would carry on with the arguments it has
// just refused. The message goes to err alone, which keeps it out of results that are piped from
// out.
int RefuseCommandLine(CCliContext& context, const std::string& message) {
    context.err << UsageError("tavrin-cli", message, CliUsageLine());
    return kUsageErrorStatus;
}

// Takes the whole output as bytes already in memory, so a command has to finish building its
// result before anything reaches the destination. The error text is for the caller to report:
// nothing is printed to err here, and on the standard output path error is left untouched when the
// write succeeds. A caller should therefore go by the returned bool and not by whether error is
// empty.
bool WriteCommandOutput(CCliContext& context, const std::string& path, std::string_view bytes,
                        std::string& error) {
    // Only the exact text "-" selects standard output. A path such as ./- does not compare equal
    // and goes on to SaveWholeFile like any other file name.
    if (path == "-") {
        // An unformatted write with an explicit length: the bytes may be an image with zero bytes
        // inside, and a string_view need not end in a zero. It also ignores any field width set on
        // the stream. The cast is needed because streamsize is signed while size() is not.
        context.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test below, because write may only fill a buffer. Without it a full
        // disk behind a redirected output could show up after this function had already returned
        // true.
        context.out.flush();
        // A stream keeps its failed state until it is cleared, so this also catches a failure left
        // by an earlier write to the same stream, not just one from the bytes above.
        if (!context.out) {
            error = "standard output cannot be written";
            return false;
        }
        return true;
    }
    // The data files of the sets and of the attribute tables are not to be replaced; the
    // tables named are refused even before they load.
    std::vector<std::string> inputs = context.workspace.DataFiles();
    // The import's paths are added to what the workspace reports, so the list covers both sources.
    // Repeated paths are not removed: a file known to the workspace and to the import can stand in
    // the list twice.
    inputs.insert(inputs.end(), context.session.import.paths.begin(),
                  context.session.import.paths.end());
    // Taken from the command line, path as typed, whatever the table's key or matching mode. With
    // --attributes a.tsv the list therefore holds a.tsv whether or not that table has been read by
    // now.
    for (const CAttributeFileChoice& table : context.arguments.attributeFiles) {
        inputs.push_back(table.path);
    }
    // The result and the error text of SaveWholeFile are passed on unchanged. The inputs go in as
    // the files it has to refuse as a target, so the list must be complete before this call.
    return SaveWholeFile(path, bytes, error, inputs);
}

// The order of the entries is the order of the usage text. Names must be unique, since
// FindCliCommand returns the first match and a second entry of the same name would be listed but
// not reached. A new name also changes parsing: CliOptionParser stops at a word found in this
// table, and what follows it is handed to the command instead of being read as options.
const std::vector<CliCommand>& CliCommands() {
    // Built once, on the first call, and const from then on, so that the addresses FindCliCommand
    // hands out stay good. The entries keep bare pointers for name and usage; string literals suit
    // them because they live as long as the program. Each usage must end in a line break, as
    // CliUsage joins the entries without adding one.
    static const std::vector<CliCommand> commands = {
        {"sets",
         "  sets                      one line per set: index, name, number of elements,\n"
         "                            1 or 0 for visible, colour as #rrggbb\n",
         RunSetsCommand},
        // matrix commands
        {"columns",
         "  columns                   one line per column in matrix order, tab-separated:\n"
         "                            screen position (-1 when hidden), label, count (of\n"
         "                            --count; exclusive: the degree of aggregation),\n"
         "                            number of visible sets holding it, those sets; then\n"
         "                            mode=exclusive|inclusive, exclusive=N, inclusive=N,\n"
         "                            expected=X and deviation=X (count - expected, both\n"
         "                            with 6 decimals; expected = N * prod p_i over the\n"
         "                            column's sets * prod (1 - p_j) over the other visible\n"
         "                            sets, inclusive: the first product only, p_i =\n"
         "                            |S_i| / N, N of --universe)\n"
         "  columns --attribute NAME  the same, each line followed by the attribute's fields\n"
         "                            of the column's elements: n=N (with values); numeric:\n"
         "                            mean=, median=, q1=, q3= (quartiles interpolated\n"
         "                            between order statistics), p=, q= and\n"
         "                            median_difference= (the column's median minus that of\n"
         "                            the other elements of the visible sets; NA unless the\n"
         "                            column holds 3 or more values and the rest 3 or more):\n"
         "                            p of the two-sided Mann-Whitney U test: with n1 and n2\n"
         "                            the column's and the others' counts, n = n1 + n2, U1\n"
         "                            from the column's rank sum (mid-ranks for ties), U =\n"
         "                            max(U1, n1 n2 - U1), sigma^2 = n1 n2 / 12 (n + 1 -\n"
         "                            sum(t^3 - t) / (n (n - 1))) over the groups of t tied\n"
         "                            values, z = (U - n1 n2 / 2 - 0.5) / sigma and p =\n"
         "                            min(1, 2 (1 - Phi(z))); q its Benjamini-Hochberg value\n"
         "                            over the tested columns, as enrich's; categorical:\n"
         "                            CATEGORY=COUNT for each category\n",
         RunColumnsCommand},
        {"query",
         "  query EXPR                one line per element of the visible sets matching EXPR,\n"
         "                            in name order: name, tab, memberships as columns\n"
         "                            prints them. EXPR: conditions NAME < <= > >= == != VALUE\n"
         "                            (also =, ≤, ≥, ≠), NAME between A and\n"
         "                            B, NAME in (V, ...), NAME contains \"TEXT\", joined by\n"
         "                            not, and, or (binding in that order) and parentheses;\n"
         "                            names of other characters than letters, digits and _\n"
         "                            in backquotes, texts in quotes; an element without a\n"
         "                            value fails the conditions on that attribute\n",
         RunQueryCommand},
        {"export-set",
         "  export-set NAME           what \"Export element information about this set\" writes\n",
         RunExportSetCommand},
        {"export-column",
         "  export-column POS         what \"Export set information about this element\" writes,\n"
         "                            POS = the screen position `columns` prints\n",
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
         "                            --visible-only ranks the sets not hidden. oddsratio\n"
         "                            (pairs only) is k(N-|A|-|B|+k)/((|A|-k)(|B|-k)) with\n"
         "                            0.5 added to every cell of the table when one is 0,\n"
         "                            and 1 when a set is empty or holds all N; enrichment\n"
         "                            is 0 when a set is empty\n",
         RunRankCommand},
        {"diagram",
         "  diagram SET SET [SET]     the model of the diagram of those sets (by name or\n"
         "                            index): one key=value per line: A, B, C (names, as\n"
         "                            ordered), sizeA, sizeB, sizeC, nAB, nAC, nBC, nABC, union\n",
         RunDiagramCommand},

        // enrichment commands
        {"enrich",
         "  enrich column POS | set NAME | region SET SET [SET] REGION | query EXPR\n"
         "       --collection FILE... [--universe N | --universe-file FILE]\n"
         "       [--category-min N] [--category-max N] [--top K]\n"
         "       [--figure FILE.png|FILE.svg|FILE.pdf]\n"
         "                            the categories of the gene-set collections (GMT, GMX,\n"
         "                            .gz) over-represented among the elements of a shown\n"
         "                            column (POS as columns prints it), a set (by name or\n"
         "                            index) or a diagram region (REGION: the letters of the\n"
         "                            sets in the order given, a, b, ab, ..., abc: the elements\n"
         "                            in exactly those) or a query (the elements of the visible\n"
         "                            sets that match EXPR, as query lists them). A header\n"
         "                            line, then one line per\n"
         "                            category within the size bounds (default 10 and 500,\n"
         "                            counted within the background), smallest p first:\n"
         "                            category, description, K, k, expected, fold, p, q, the\n"
         "                            overlapping elements (comma-separated), -log10(p).\n"
         "                            Background: the distinct elements loaded; or the lines\n"
         "                            of FILE (categories cut to it, selected elements outside\n"
         "                            it left out and counted); or N elements, at least the\n"
         "                            distinct elements of data and categories together. With\n"
         "                            a selection of n in a background of N and a category of\n"
         "                            K holding k of it: p = P[X >= k], X ~ Hypergeometric(N,\n"
         "                            K, n); q = min over p(j) >= p of p(j) m / rank(j), the\n"
         "                            Benjamini-Hochberg value over the m categories within\n"
         "                            the bounds (k = 0 has p = 1); expected = nK / N; fold =\n"
         "                            k / expected. The background is stated on stderr.\n"
         "                            --figure also draws the top categories (--top, or 20)\n"
         "                            as dots at -log10 q, their area and number giving k\n",
         RunEnrichCommand},
        {"enrich-columns",
         "  enrich-columns --collection FILE... [enrich's options] [--q-max Q]\n"
         "       [--category NAME]\n"
         "                            every shown column against the collections as enrich\n"
         "                            tests one (q within each column): the column's position,\n"
         "                            then enrich's columns, for the categories it meets with\n"
         "                            q <= Q (default 0.05); --top K per column. With\n"
         "                            --category NAME instead: every shown column's n, k, p\n"
         "                            and q for that category, q over the columns\n",
         RunEnrichColumnsCommand},

        {"save-session",
         "  save-session FILE|-       writes the session: the import, the set order and\n"
         "                            ticks, the column order, the filter, the shape, the\n"
         "                            diagram and the ranking settings\n",
         RunSaveSessionCommand},

        // render commands
        {"render",
         "  render overview|matrix|fan|venn|strip --out FILE.png|FILE.svg|FILE.pdf|-\n"
         "         [--format png|svg|pdf] [--size WxH] [--labels on|off]\n"
         "         [--attribute NAME] [--width 180mm|7in [--dpi N]] [--caption auto]\n"
         "         [--cells squares|dots] [SET...]\n"
         "                            matrix: --cells dots draws dots joined by lines\n"
         "                            instead of grey squares.\n"
         "                            matrix: --width lays the shown columns out for a page\n"
         "                            that wide (mm or in) at --dpi pixels per inch (300 by\n"
         "                            default; text keeps its size on the page), cells as\n"
         "                            wide as fit down to 1 mm (labels shrink to fit);\n"
         "                            refused, saying how many fit, when they do not (show\n"
         "                            fewer with --top-columns, --min-count, --degree); not\n"
         "                            with --size. --caption auto writes a line under the\n"
         "                            matrix (sets, counting mode, intersections and elements\n"
         "                            shown of how many, order) in place of its counts;\n"
         "                            under fan and venn it names the overlap's test\n"
         "                            (one-sided hypergeometric), p, background size and\n"
         "                            correction, under the strip the criterion, test,\n"
         "                            background size and correction. --width and --dpi\n"
         "                            give PNG files their resolution and SVG and PDF\n"
         "                            files their width on paper.\n"
         "                            draws the view as a figure; the extension picks the\n"
         "                            format (PDF: one vector page); overview tiles the\n"
         "                            visible sets, fan and venn draw the diagram of two or\n"
         "                            three sets (by name or index), strip the best ten\n"
         "                            triples by intersection size. Without --size the\n"
         "                            overview grows until every element is shown at\n"
         "                            glyphs of 3 pixels or more (below 100 megapixels; a\n"
         "                            tile that cannot show all says how many it shows),\n"
         "                            the matrix holds every shown\n"
         "                            column and visible row at the cells it takes at\n"
         "                            1200x800 (10 pixels or more, and a line of the set\n"
         "                            labels), the strip takes cells of 150 pixels, fan\n"
         "                            and venn 1200x800. --size draws\n"
         "                            the view at that size instead. --labels (on by default)\n"
         "                            writes the diagrams' names, region counts and legend,\n"
         "                            the strip's counts and the legend of colours.\n"
         "                            --out - writes to standard output, in the format\n"
         "                            --format names (PNG without it). No write replaces a\n"
         "                            device, a pipe or a data file of the loaded sets.\n"
         "                            --attribute draws the attribute's band under the\n"
         "                            size bars: a box plot per column (numeric; a red star\n"
         "                            where q < 0.05) or its categories' shares; the\n"
         "                            elements of each --query fill its share of the bars\n",
         RunRenderCommand},

    };
    return commands;
}

// Three users depend on this table: CliOptionParser registers each entry with its value counts,
// CliUsage prints the usage, and FindCliStepOption finds the function to apply. The parser is
// given minValues and maxValues, so a function whose entry says 1, 1 can count on values[0] when
// its step comes from the command line. Table order matters for the usage text only; steps are
// queued in the order they were typed.
const std::vector<CliStepOption>& CliStepOptions() {
    // A lambda called on the spot fills the table, because the last entries come from a loop and a
    // plain initializer list could not hold them. This way the static vector can still be const
    // and is filled only once.
    static const std::vector<CliStepOption> options = [] {
        // --gray is an entry of its own with no values, although its usage is given under
        // --filter. The line --filter 2 --gray thus queues two steps, --filter with the value 2
        // and then --gray with an empty list, and each is applied by its own function.
        std::vector<CliStepOption> steps = {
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
             "  --order-columns name|membership|aggregation|mst|hac|size|degree|by-sets|deviation\n"
             "                  |median:NAME|mean:NAME\n"
             "                            a column ordering (default: hac, as every rebuild\n"
             "                            applies); size: largest count first; degree: fewest\n"
             "                            visible sets first, then by size; by-sets: the\n"
             "                            column's visible sets read in row order as a word, in\n"
             "                            lexicographic order; deviation: most over-represented\n"
             "                            first; median:NAME, mean:NAME: largest median or mean\n"
             "                            of the numeric attribute NAME first, columns without\n"
             "                            values last; these six break ties by the first\n"
             "                            element's name in byte order\n",
             ApplyOrderColumnsStep},

        };
        // Appends one step option for each entry of the shared intersection table, so an option
        // added there is parsed, listed and applied without a change here. They come last in the
        // usage text. The loop variable has to stay a reference: the function stored below refers
        // to it, and a copy would be gone after its pass of the loop.
        for (const CIntersectionOption& option : IntersectionOptionTable()) {
            // Each of these options takes exactly one value. Name and usage are kept as pointers
            // and the option itself by reference, so the intersection table must live as long as
            // this one, which is until the program ends.
            steps.push_back({option.name, 1, 1, option.usage,
                             [&option](CCliContext& context, const std::vector<std::string>& values,
                                       std::string& error) {
                                 // One function serves all these options and tells them apart by
                                 // the table entry it is given. Reading values[0] relies on the
                                 // count of 1, 1 above, which the parser is told to hold the
                                 // command line to; a caller passing values of its own must supply
                                 // one.
                                 return ApplyIntersectionStep(context, option, values[0], error);
                             }});
        }
        return steps;
    }();
    return options;
}

// Besides finding the command to run, this is the parser's test for where the options end, so it
// is called with words that may be anything and nullptr is an ordinary answer. The match is exact
// and minds case: "query" gives its entry, "Query" gives nullptr. The pointer belongs to the
// static table and must not be deleted.
const CliCommand* FindCliCommand(const std::string& name) {
    for (const CliCommand& command : CliCommands()) {
        // Compares the characters, not the addresses, because name is a std::string; with two
        // const char* the same test would compare pointers.
        if (name == command.name)
            return &command;
    }
    // For the parser this means that the word is no command, and a word left over as an operand is
    // then reported as unknown.
    return nullptr;
}

// The name includes its dashes: "--hide" is found, "hide" is not. A step queued by CliOptionParser
// took its name from this same table and so is found; a name from elsewhere may give nullptr and
// needs a check before use.
const CliStepOption* FindCliStepOption(const std::string& name) {
    for (const CliStepOption& option : CliStepOptions()) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}
