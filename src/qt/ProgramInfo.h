#pragma once

#include <string>
#include <vector>

// The command-line manners both programs share: --help, --version and the hint after a
// mistyped command line.

enum class InfoRequest { kNone, kHelp, kVersion };

// Whether the arguments ask for --help (or -h) or --version; the first one asked wins.
InfoRequest FindInfoRequest(const std::vector<std::string>& args);

// "PROGRAM VERSION (Qt X.Y.Z)", with the Qt version the program runs on.
std::string VersionLine(const std::string& program);

// What a program prints on stderr when its command line is wrong: the error, the usage
// line and where to read more.
std::string UsageError(const std::string& program, const std::string& error,
                       const std::string& usageLine);

// The exit status of a wrong command line.
inline constexpr int kUsageErrorStatus = 2;
