#include "qt/SaveWholeFile.h"

#include <QSaveFile>

bool SaveWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    const auto size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size &&
        file.commit()) {
        return true;
    }
    error = file.errorString().toStdString();
    return false;
}
