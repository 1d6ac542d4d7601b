#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line and field rules shared by every text format:
// - a line that is empty after trimming white space is blank and skipped;
// - fields are the maximal runs of non-tab characters (runs of tabs are one separator,
//   tabs at either end make no empty field);
// - each field is trimmed of white space, then of every leading and trailing '"'.
bool IsBlankLine(std::string_view line);
void SplitFields(std::string_view line, std::vector<std::string>& fields);
std::string_view TrimField(std::string_view field);
// The first field of a non-blank line, trimmed; faster than splitting the whole line.
std::string_view FirstField(std::string_view line);
