#include "qt/SaveWholeFile.h"

#include <QSaveFile>

namespace {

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

}  // namespace

bool SaveWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteAll(file, bytes) &&
        file.commit()) {
        return true;
    }
    error = file.errorString().toStdString();
    return false;
}
