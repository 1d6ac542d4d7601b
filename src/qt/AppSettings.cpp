/*
 * Keeps three most-recent-first lists and two matrix sizes in one QSettings object, without
 * caching any of them, so each getter looks its key up again. Adding to a list reads the stored
 * one, reorders it in memory and writes the whole list back under the same key.
 */
#include "qt/AppSettings.h"

#include <algorithm>

namespace {
constexpr const char* kRecentKey = "Recent File List/Files";
constexpr const char* kRecentImportsKey = "Recent File List/Imports";
constexpr const char* kRecentCollectionsKey = "Enrichment/Collections";

// Removing equal entries before prepending moves a repeat instead of duplicating it: with A, B, C,
// D and count 4, adding C gives C, A, B, D and adding E gives E, A, B, C.
void PutFirst(QStringList& entries, const QString& entry, int count) {
    entries.removeAll(entry);
    entries.prepend(entry);
    while (entries.size() > count) {
        entries.removeLast();
    }
}
}  // namespace

CAppSettings::CAppSettings() : settings_(kOrganization, kApplication) {}

CAppSettings::CAppSettings(const QString& iniPath) : settings_(iniPath, QSettings::IniFormat) {}

QStringList CAppSettings::RecentFiles() const {
    return settings_.value(kRecentKey).toStringList().mid(0, kRecentFileCount);
}

void CAppSettings::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    PutFirst(files, path, kRecentFileCount);
    settings_.setValue(kRecentKey, files);
}

QStringList CAppSettings::RecentImports() const {
    return settings_.value(kRecentImportsKey).toStringList().mid(0, kRecentFileCount);
}

void CAppSettings::AddRecentImport(const QString& entry) {
    QStringList entries = RecentImports();
    PutFirst(entries, entry, kRecentFileCount);
    settings_.setValue(kRecentImportsKey, entries);
}

QStringList CAppSettings::RecentCollections() const {
    return settings_.value(kRecentCollectionsKey).toStringList().mid(0, kRecentCollectionCount);
}

int CAppSettings::MatrixSizeBand(int fallback) const {
    bool ok = false;
    // An absent or non-numeric value leaves ok false and yields fallback; a stored 0 is a real
    // answer and comes back as 0.
    const int height = settings_.value("Matrix/SizeBand").toInt(&ok);
    return ok ? height : fallback;
}

void CAppSettings::SetMatrixSizeBand(int height) {
    settings_.setValue("Matrix/SizeBand", height);
}

int CAppSettings::MatrixSetLabelWidth() const {
    // Absent and non-numeric values convert to 0, and max brings negative ones there too.
    return std::max(0, settings_.value("Matrix/SetLabelWidth").toInt());
}

void CAppSettings::SetMatrixSetLabelWidth(int width) {
    settings_.setValue("Matrix/SetLabelWidth", width);
}

void CAppSettings::AddRecentCollection(const QString& path) {
    QStringList entries = RecentCollections();
    PutFirst(entries, path, kRecentCollectionCount);
    settings_.setValue(kRecentCollectionsKey, entries);
}
