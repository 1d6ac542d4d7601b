/*
 * Turns the window's arguments into a CAppCommandLine and builds the help text. The option
 * callbacks write straight into the result and answer with an error text, empty when the value is
 * accepted. ParseAppCommandLine then checks what no single callback can see, namely which inputs
 * were given together.
 */
#include "gui/app/CommandLine.h"

#include "core/options/OptionParser.h"
#include "core/options/PixelSize.h"

namespace {

// "640x480" becomes QSize(640, 480). A text that ParsePixelSize rejects gives no value, which the
// --size callback turns into its error.
std::optional<QSize> ParseSize(const std::string& text) {
    const std::optional<CPixelSize> size = ParsePixelSize(text);
    return size ? std::optional<QSize>(QSize(size->width, size->height)) : std::nullopt;
}

// The options of the window: the shared input options, the ones for looking at the window
// without a person, and one file to open named without an option.
COptionParser AppOptionParser(CAppCommandLine& line) {
    // The callbacks hold a reference to line, so the parser must not be used after line is gone.
    COptionParser parser;
    AddInputOptions(parser, line, SetsWithoutFiles::kAllowed);
    AddIntersectionOptions(parser, line.intersections);
    // A file manager hands over whatever files the user chose, so their kind picks the import.
    parser.Add(
        {"--open", 0, COptionParser::kAnyNumber, [&line](const COptionParser::Values& files) {
             // An --open without files leaves a list that is set but empty, which differs from no
             // --open at all and still counts in the checks for combined inputs.
             line.filesToOpen = files;
             return std::string();
         }});
    parser.AddValue("--size", [&line](const std::string& value) {
        line.windowSize = ParseSize(value);
        return line.windowSize ? std::string()
                               : "--size needs WIDTHxHEIGHT, each from 1 to " +
                                     std::to_string(CPixelSize::kMaxSide);
    });
    parser.AddFlag("--overview", [&line] { line.showOverview = true; });
    parser.AddValue("--screenshot", [&line](const std::string& path) {
        line.screenshot = path;
        return std::string();
    });
    parser.OnOperand([&line](const std::string& file) {
        // In "tavrin a.txt b.txt" the second name is refused here.
        if (line.file) {
            return std::string("only one file may be named without an option");
        }
        line.file = file;
        return std::string();
    });
    return parser;
}

}  // namespace

std::optional<CAppCommandLine> ParseAppCommandLine(const std::vector<std::string>& args,
                                                   std::string& error) {
    CAppCommandLine line;
    if (!AppOptionParser(line).Parse(args, error)) {
        return std::nullopt;
    }
    // A desktop launcher started without documents passes --sets alone.
    if (line.input == CInputOptions::Input::kSets && line.inputFiles.empty()) {
        // This comes before the checks below, so a bare --sets counts as no input and does not
        // clash with --open.
        line.input = CInputOptions::Input::kNone;
    }
    if (line.filesToOpen && line.input != CInputOptions::Input::kNone) {
        error = "--open cannot be combined with another input (" + InputOptionNames() + ")";
        return std::nullopt;
    }
    if (line.file && (line.input != CInputOptions::Input::kNone || line.filesToOpen)) {
        error = "a file to open and an import cannot be combined";
        return std::nullopt;
    }
    // Success is an empty text, so error is also cleared when the whole line is accepted.
    error = CheckInputOptions(line);
    if (!error.empty()) {
        return std::nullopt;
    }
    return line;
}

std::string AppUsageLine() {
    return "usage: tavrin [FILE | IMPORT] [--size WxH] [--overview] [--screenshot PNG]";
}

// The shared options bring their own help, so a new one needs no text here. The 16384 is written
// out, while the --size error takes its limit from CPixelSize::kMaxSide; a change of that constant
// does not reach this text.
std::string AppUsage() {
    return AppUsageLine() +
           "\n"
           "Opens the Tavrin window. FILE opens an empty document window titled after it.\n"
           "IMPORT, at most one, loads as the File menu's commands do; --sets or --open\n"
           "without FILE starts with no sets:\n" +
           InputOptionsUsage() + "The matrix after the import:\n" + IntersectionOptionsUsage() +
           "  --open [FILE...]          as files dropped on the window: gene-set collections\n"
           "                            (*.gmt, *.gmx) as one collection, other files one set\n"
           "                            each; the desktop entry's way to open files\n"
           "Looking at the window without a person:\n"
           "  --size WxH                the main window's size in pixels, each side\n"
           "                            from 1 to 16384\n"
           "  --overview                show the treemap overview instead of the matrix\n"
           "  --screenshot PNG          save a picture of the window and exit\n"
           "Other:\n"
           "  -h, --help                print this text and exit\n"
           "  --version                 print the versions of Tavrin and Qt and exit\n"
           "A wrong command line prints the error on stderr and exits with status 2.\n";
}
