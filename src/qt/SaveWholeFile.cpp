#include "qt/SaveWholeFile.h"

#include <QSaveFile>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Unbuffered, so that every failure shows in a write's result: a buffered save file flushes
// on commit, ignores a short flush and renames a truncated file into place. A short write
// (the disk filled part way) is followed by one for the rest, which fails with the reason.
bool WriteAll(QSaveFile& file, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    qint64 written = 0;
    while (written < size) {
        const qint64 n = file.write(bytes.data() + written, size - written);
        if (n <= 0) {
            return false;
        }
        written += n;
    }
    return true;
}

// The file a write to path replaces: path itself, or what its chain of symbolic links ends
// in (also when that does not exist yet). Nothing for a chain that loops.
std::optional<fs::path> FinalTarget(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) {
            return target;
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return std::nullopt;
}

bool IsOneOf(const fs::path& target, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        std::error_code error;
        if (fs::equivalent(target, input, error) && !error) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SaveWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                   const std::vector<std::string>& inputs) {
    const std::optional<fs::path> target = FinalTarget(path);
    if (!target) {
        error = "its symbolic links lead nowhere";
        return false;
    }
    std::error_code statusError;
    const fs::file_status status = fs::status(*target, statusError);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "it is not a regular file";
        return false;
    }
    if (IsOneOf(*target, inputs)) {
        error = "it is a data file of the open sets, which it would replace";
        return false;
    }
    QSaveFile file(QString::fromStdString(target->string()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteAll(file, bytes) &&
        file.commit()) {
        return true;
    }
    error = file.errorString().toStdString();
    return false;
}
