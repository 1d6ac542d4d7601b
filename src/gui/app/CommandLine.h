#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QSize>

#include "core/options/InputOptions.h"
#include "core/options/IntersectionOptions.h"

// The command line of the window:
//   tavrin [FILE]
//   tavrin INPUT   (the input options shared with tavrin-cli; --sets may come without files)
//   tavrin --open [FILE...]   (the files as a drop on the window opens them; the desktop entry's)
// and, for looking at the window without a person, --size WxH, --overview (switch from the
// matrix window to the treemap after the import) and --screenshot PNG.
struct CAppCommandLine : CInputOptions {
    std::optional<std::string> file;
    // --open: files whose kind decides how they load, gene-set collections as collections.
    std::optional<std::vector<std::string>> filesToOpen;
    std::optional<QSize> windowSize;
    std::string screenshot;
    bool showOverview = false;
    // --top-columns, --min-count, --degree, --count, --universe: the matrix's shown
    // intersections and counts after the import.
    CIntersectionOptions intersections;
};

// Parses the arguments after the program name; on failure sets error and returns nothing.
std::optional<CAppCommandLine> ParseAppCommandLine(const std::vector<std::string>& args,
                                                   std::string& error);

// The text --help prints, and its first line.
std::string AppUsage();
std::string AppUsageLine();
