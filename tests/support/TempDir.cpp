/*
 * Makes a uniquely named folder, lets tests put files in it, and deletes the tree in the
 * destructor.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

CTempDir::CTempDir() {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy of
    // the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = buffer.data();
}

CTempDir::~CTempDir() {
    std::error_code ignored;
    // Folders a test made read-only must become writable again to be removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        // The walk yields a folder before entering it, so its owner rights are restored in time to
        // list it.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string CTempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // A failed open is caught here too, because writing to an unopened stream fails.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps line endings unchanged for exact comparisons.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
