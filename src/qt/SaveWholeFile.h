#pragma once

#include <string>
#include <string_view>

// Writes the bytes to the file through a QSaveFile: the file is replaced only once every byte
// is written, so a full disk, a vanished folder or a read-only target leaves any
// earlier file as it was. On failure returns false with error set to the reason.
bool SaveWholeFile(const std::string& path, std::string_view bytes, std::string& error);
