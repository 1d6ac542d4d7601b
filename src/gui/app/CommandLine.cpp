/*
 * Turns the arguments of the window program into a CAppCommandLine and composes its usage text.
 * The parser's handlers write straight into the result as options are met; checks that involve
 * several options wait until parsing has finished. Failure gives no value and leaves the reason in
 * error.
 */
#include "gui/app/CommandLine.h"

#include <QRegularExpression>
#include <QString>

#include "core/options/OptionParser.h"

namespace {

std::optional<QSize> ParseSize(const std::string& text) {
    // At most five digits a side keep toInt from overflowing. "1280x800" gives 1280 by 800; a
    // sign, a space or a capital X is refused.
    static const QRegularExpression pattern("^(\\d{1,5})x(\\d{1,5})$");
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

// The options of the window: the shared input options, the ones for looking at the window
// without a person, and one file to open named without an option.
COptionParser AppOptionParser(CAppCommandLine& line) {
    // The handlers hold line by reference, so the parser must not outlive it. A value or operand
    // handler returns an empty string to accept and an error text to refuse.
    COptionParser parser;
    AddInputOptions(parser, line, SetsWithoutFiles::kAllowed);
    parser.AddValue("--size", [&line](const std::string& value) {
        line.windowSize = ParseSize(value);
        return line.windowSize ? std::string() : "--size needs WIDTHxHEIGHT";
    });
    parser.AddFlag("--overview", [&line] { line.showOverview = true; });
    parser.AddValue("--screenshot", [&line](const std::string& path) {
        line.screenshot = path;
        return std::string();
    });
    parser.OnOperand([&line](const std::string& file) {
        // The first operand is kept; a second is an error instead of replacing it.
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
        // Reset before the conflict test below, so that a bare --sets does not count as an import
        // there.
        line.input = CInputOptions::Input::kNone;
    }
    if (line.file && line.input != CInputOptions::Input::kNone) {
        error = "a file to open and an import cannot be combined";
        return std::nullopt;
    }
    return line;
}

std::string AppUsageLine() {
    return "usage: tavrin [FILE | IMPORT] [--size WxH] [--overview] [--screenshot PNG]";
}

// The shared input options' text comes from InputOptionsUsage, so only the window's own options
// are described here and must follow AppOptionParser.
std::string AppUsage() {
    return AppUsageLine() +
           "\n"
           "Opens the Tavrin window. FILE opens an empty document window titled after it.\n"
           "IMPORT, at most one, loads as the File menu's commands do; --sets without FILE\n"
           "starts with no sets, as the desktop entry does when it is given no files:\n" +
           InputOptionsUsage() +
           "Looking at the window without a person:\n"
           "  --size WxH                the main window's size in pixels\n"
           "  --overview                show the treemap overview instead of the matrix\n"
           "  --screenshot PNG          save a picture of the window and exit\n"
           "Other:\n"
           "  -h, --help                print this text and exit\n"
           "  --version                 print the versions of Tavrin and Qt and exit\n"
           "A wrong command line prints the error on stderr and exits with status 2.\n";
}
