#include "qt/AppSettings.h"

namespace {
constexpr const char* kRecentKey = "Recent File List/Files";
}

CAppSettings::CAppSettings() : settings_(kOrganization, kApplication) {}

CAppSettings::CAppSettings(const QString& iniPath) : settings_(iniPath, QSettings::IniFormat) {}

QStringList CAppSettings::RecentFiles() const {
    QStringList files = settings_.value(kRecentKey).toStringList();
    while (files.size() > kRecentFileCount) {
        files.removeLast();
    }
    return files;
}

void CAppSettings::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFileCount) {
        files.removeLast();
    }
    settings_.setValue(kRecentKey, files);
}
