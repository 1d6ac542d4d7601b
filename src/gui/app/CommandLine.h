#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QSize>

#include "core/options/InputOptions.h"

// The command line of the window:
//   tavrin [FILE]
//   tavrin INPUT   (the input options shared with tavrin-cli; --sets may come without files)
// and, for looking at the window without a person, --size WxH, --overview (switch from the
// matrix window to the treemap after the import) and --screenshot PNG.
struct CAppCommandLine : CInputOptions {
    std::optional<std::string> file;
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
