#pragma once

#include <optional>
#include <string>
#include <vector>

// Spreadsheets, archives, PDFs and images read as text give a handful of junk elements
// without a word of warning. The first 4 KB of a file (decompressed for *.gz) tell them
// apart: a NUL byte or a known signature marks the file as binary.

// What a binary file looks like, as the end of a sentence naming the file
// ("looks like an Excel workbook; save it as tab-delimited text or CSV"), or nothing for
// text and for files that cannot be opened (those are reported as unreadable elsewhere).
std::optional<std::string> DescribeBinaryInput(const std::string& path);

// The message refusing the first binary file among the paths: "PATH looks like ...".
std::optional<std::string> RefusedInputMessage(const std::vector<std::string>& paths);
