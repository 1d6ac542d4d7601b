#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/InputNotes.h"

// Reads a set file: the first field of every non-blank line is one element name, in the
// order first seen; a repeated name is merged into the first and counted in the notes.
// Returns false, leaving names untouched, when the file cannot be opened or cannot be read
// to its end (the notes' error says why).
bool ReadSetFile(const std::string& path, std::vector<std::string>& names,
                 CInputNotes* notes = nullptr);

// The names of a set file as ReadSetFile reads them; nothing when it cannot be read.
using CSetFileContents = std::optional<std::vector<std::string>>;
CSetFileContents ReadSetFileContents(const std::string& path, CInputNotes* notes = nullptr);

// Reads several set files at once on several threads: entry i is what ReadSetFileContents
// gives for paths[i], and so are the notes.
std::vector<CSetFileContents> ReadSetFiles(const std::vector<std::string>& paths,
                                           std::vector<CInputNotes>* notes = nullptr);

// The base name of a path: what follows its last '/' or '\'.
std::string BaseNameOfPath(const std::string& path);

// A set file's set name: the base name cut before its first dot, cleaned as names are.
std::string SetNameFromPath(const std::string& path);

// A file's title as file dialogs report it: the base name without its extension.
std::string FileTitleFromPath(const std::string& path);
