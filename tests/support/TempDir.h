#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes away.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Writes the bytes to a file in the folder and returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole content of a file, or an empty string when it cannot be read.
std::string ReadWholeFile(const std::string& path);
