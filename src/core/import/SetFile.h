#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads a set file: the first field of every non-blank line is one element name, in line
// order, repeats kept. Returns false, leaving names untouched, when the file cannot be opened.
bool ReadSetFile(const std::string& path, std::vector<std::string>& names);

// The names of a set file as ReadSetFile reads them; nothing when it cannot be opened.
using CSetFileContents = std::optional<std::vector<std::string>>;
CSetFileContents ReadSetFileContents(const std::string& path);

// Reads several set files at once on several threads: entry i is what ReadSetFileContents
// gives for paths[i].
std::vector<CSetFileContents> ReadSetFiles(const std::vector<std::string>& paths);

// The base name of a path: what follows its last '/' or '\'.
std::string BaseNameOfPath(const std::string& path);

// A set file's set name: the base name cut before its first dot.
std::string SetNameFromPath(const std::string& path);

// A file's title as file dialogs report it: the base name without its extension.
std::string FileTitleFromPath(const std::string& path);
