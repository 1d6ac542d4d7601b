/*
 * Looks for the help and version options among the arguments and builds the version and usage
 * error texts.
 */
#include "qt/ProgramInfo.h"

#include <QtGlobal>

InfoRequest FindInfoRequest(const std::vector<std::string>& args) {
    // The first match decides: "--version --help" asks for the version.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            return InfoRequest::kHelp;
        }
        if (arg == "--version") {
            return InfoRequest::kVersion;
        }
    }
    return InfoRequest::kNone;
}

std::string VersionLine(const std::string& program) {
    // qVersion gives the Qt version the program is running with, which can differ from the one it
    // was built against.
    return program + " " TAVRIN_VERSION " (Qt " + qVersion() + ")\n";
}

std::string UsageError(const std::string& program, const std::string& error,
                       const std::string& usageLine) {
    return program + ": " + error + "\n" + usageLine + "\nTry '" + program +
           " --help' for more information.\n";
}
