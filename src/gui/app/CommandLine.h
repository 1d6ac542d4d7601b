#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QSize>

// The command line of the window:
//   tavrin [FILE]
//   tavrin --sets [FILE...] | --list FILE | --clusters FIRST SECOND
//   tavrin --kestrix SUMMARY GENES [--min-genes N] [--max-p P]   (defaults 30 and 0.05)
// and, for looking at the window without a person, --size WxH, --overview (switch from the
// matrix window to the treemap after the import) and --screenshot PNG.
struct CAppCommandLine {
    enum class Import { kNone, kSets, kList, kKestrix, kClusters };

    std::optional<std::string> file;
    Import import = Import::kNone;
    std::vector<std::string> importFiles;
    // The Kestrix thresholds, as the dialog reads them: the count truncated toward zero.
    int minGenes = 30;
    double maxPValue = 0.05;
    std::optional<QSize> windowSize;
    std::string screenshot;
    bool showOverview = false;
};

// Parses the arguments after the program name; on failure sets error and returns nothing.
std::optional<CAppCommandLine> ParseAppCommandLine(const std::vector<std::string>& args,
                                                   std::string& error);

// The text --help prints, and its first line.
std::string AppUsage();
std::string AppUsageLine();

// The option name of an import, as written on the command line.
std::string ImportOptionName(CAppCommandLine::Import import);
