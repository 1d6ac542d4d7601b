#pragma once

#include <string>
#include <string_view>

// A private folder for the files one fuzz run hands to the readers, which take paths.
// It lives in memory (/dev/shm) where that exists, is made once per process and removed
// with its files when the object goes away; each run overwrites the files it needs.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // Replaces the file's content with bytes and returns its full path.
    std::string Write(const std::string& name, std::string_view bytes) const;
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
