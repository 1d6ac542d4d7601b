#include "gui/app/CommandLine.h"

#include <cmath>
#include <limits>

#include <QLocale>
#include <QRegularExpression>
#include <QString>

namespace {
using Import = CAppCommandLine::Import;

struct ImportOption {
    const char* name;
    Import import;
    int minFiles;
    int maxFiles;
};

constexpr ImportOption kImportOptions[] = {
    // Without files (a desktop launcher's empty file list) the window starts empty.
    {"--sets", Import::kSets, 0, 1 << 20},
    {"--list", Import::kList, 1, 1},
    {"--kestrix", Import::kKestrix, 2, 2},
    {"--clusters", Import::kClusters, 2, 2},
};

const ImportOption* FindImport(const std::string& arg) {
    for (const ImportOption& option : kImportOptions) {
        if (arg == option.name) {
            return &option;
        }
    }
    return nullptr;
}

std::optional<QSize> ParseSize(const std::string& text) {
    static const QRegularExpression pattern("^(\\d{1,5})x(\\d{1,5})$");
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

// Numbers are written with a point whatever the user's locale.
std::optional<double> ParseNumber(const std::string& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(QString::fromStdString(text), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseGeneCount(const std::string& text) {
    const auto value = ParseNumber(text);
    if (!value || std::abs(*value) >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(*value));
}
}  // namespace

std::string AppUsageLine() {
    return "usage: tavrin [FILE | IMPORT] [--size WxH] [--overview] [--screenshot PNG]";
}

std::string AppUsage() {
    return AppUsageLine() +
           "\n"
           "Opens the Tavrin window. FILE opens an empty document window titled after it.\n"
           "IMPORT, at most one, loads as the File menu's commands do:\n"
           "  --sets [FILE...]          as \"Open...\": one set per file, in the order given\n"
           "                            (no FILE: start with no sets)\n"
           "  --list FILE               as \"Open a list\"\n"
           "  --kestrix SUMMARY GENES [--min-genes N] [--max-p P]\n"
           "                            as \"Import KESTRIX results\" (defaults 30 and 0.05)\n"
           "  --clusters FIRST SECOND   as \"Compare Two Clustering Results\"\n"
           "Looking at the window without a person:\n"
           "  --size WxH                the main window's size in pixels\n"
           "  --overview                show the treemap overview instead of the matrix\n"
           "  --screenshot PNG          save a picture of the window and exit\n"
           "Other:\n"
           "  -h, --help                print this text and exit\n"
           "  --version                 print the versions of Tavrin and Qt and exit\n"
           "A wrong command line prints the error on stderr and exits with status 2.\n";
}

std::string ImportOptionName(Import import) {
    for (const ImportOption& option : kImportOptions) {
        if (option.import == import) {
            return option.name;
        }
    }
    return {};
}

std::optional<CAppCommandLine> ParseAppCommandLine(const std::vector<std::string>& args,
                                                   std::string& error) {
    CAppCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (const ImportOption* option = FindImport(arg)) {
            if (line.import != Import::kNone) {
                error = "only one import option may be given";
                return std::nullopt;
            }
            line.import = option->import;
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 &&
                   static_cast<int>(line.importFiles.size()) < option->maxFiles) {
                line.importFiles.push_back(args[++i]);
            }
            if (static_cast<int>(line.importFiles.size()) < option->minFiles) {
                error = arg + " needs " + std::to_string(option->minFiles) +
                        (option->minFiles == 1 ? " file" : " files");
                return std::nullopt;
            }
        } else if (arg == "--size" && hasValue) {
            line.windowSize = ParseSize(args[++i]);
            if (!line.windowSize) {
                error = "--size needs WIDTHxHEIGHT";
                return std::nullopt;
            }
        } else if (arg == "--min-genes" && hasValue) {
            const auto count = ParseGeneCount(args[++i]);
            if (!count) {
                error = "--min-genes takes a number, not '" + args[i] + "'";
                return std::nullopt;
            }
            line.minGenes = *count;
        } else if (arg == "--max-p" && hasValue) {
            const auto p = ParseNumber(args[++i]);
            if (!p) {
                error = "--max-p takes a number, not '" + args[i] + "'";
                return std::nullopt;
            }
            line.maxPValue = *p;
        } else if (arg == "--overview") {
            line.showOverview = true;
        } else if (arg == "--screenshot" && hasValue) {
            line.screenshot = args[++i];
        } else if (arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (!line.file) {
            line.file = arg;
        } else {
            error = "only one file may be named without an option";
            return std::nullopt;
        }
    }
    if (line.import == Import::kSets && line.importFiles.empty()) {
        line.import = Import::kNone;
    }
    if (line.file && line.import != Import::kNone) {
        error = "a file to open and an import cannot be combined";
        return std::nullopt;
    }
    return line;
}
