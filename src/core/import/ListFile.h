#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/import/InputNotes.h"
#include "core/import/NamedElements.h"

// Reads a list file of (element, set name) lines and returns one set per distinct set
// name, in the order in which the sets enter the collection: the visiting order of a
// 17-bucket string hash table (buckets in order, each chain newest name first). A line
// with one field keeps the set name of the last line that had two; an element listed twice
// for one set is merged and counted. Empty when the file cannot be opened or read to its
// end (the notes' error says why).
std::optional<std::vector<CNamedElements>> ReadListFile(const std::string& path,
                                                        CInputNotes* notes = nullptr);

// The string hash of the list import's table: h = h * 33 + b over the bytes taken as
// signed 8-bit values, in unsigned 32-bit arithmetic.
std::uint32_t HashKey(const std::string& key);
