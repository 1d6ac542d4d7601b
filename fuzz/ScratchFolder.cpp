/*
 * Provides a uniquely named temporary folder that lives as long as its object, and writes whole
 * files into it. The constructor and Write throw on failure, while removal ignores errors.
 */
#include "ScratchFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

std::filesystem::path BaseFolder() {
    std::error_code error;
    // The error_code overload reports a missing folder as false instead of throwing. On Linux
    // /dev/shm is held in memory, which spares the disk.
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

CScratchFolder::CScratchFolder() {
    const std::string pattern = (BaseFolder() / "tavrin-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path_ = buffer.data();
}

CScratchFolder::~CScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string CScratchFolder::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = PathOf(name);
    // O_TRUNC matters because names are reused: a shorter input would otherwise keep the tail of
    // the last one.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot write " + path);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may accept only part of the bytes, so the loop continues from where it stopped.
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            close(fd);
            throw std::runtime_error("cannot write " + path);
        }
        written += static_cast<std::size_t>(n);
    }
    close(fd);
    return path;
}
