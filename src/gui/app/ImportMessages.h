#pragma once

#include <string>
#include <vector>

struct CImportRecord;

// What the window says when an input cannot be opened.
inline constexpr const char* kCannotOpenFile =
    "File cannot be opened.\n\nIf you are opening an Excel file, please make sure that it is not "
    "being used in Excel.";

// "a, b, c" of at most a few names, then the number of the others.
std::string FewNames(const std::vector<std::string>& names);

// The paths of the record that cannot be read.
std::vector<std::string> UnreadableInputs(const CImportRecord& record);
