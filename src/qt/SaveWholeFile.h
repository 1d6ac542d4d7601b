#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes the bytes to the file through a QSaveFile: the file is replaced only once every byte
// is written, so a full disk, a vanished folder or a read-only target leaves any
// earlier file as it was. A symbolic link is written through: the link stays and the file it
// points to is replaced. An existing target that is not a regular file (a device, a pipe, a
// folder) is refused, and so is one of the inputs given (the data files the open sets were
// read from, also when reached through a link). On failure returns false with error set to
// the reason ("it is not a regular file").
bool SaveWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                   const std::vector<std::string>& inputs = {});
