#include "gui/app/CommandLine.h"

#include <QRegularExpression>
#include <QString>

#include "core/options/OptionParser.h"

namespace {

std::optional<QSize> ParseSize(const std::string& text) {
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
    COptionParser parser;
    AddInputOptions(parser, line);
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
    if (line.file && line.input != CInputOptions::Input::kNone) {
        error = "a file to open and an import cannot be combined";
        return std::nullopt;
    }
    return line;
}
