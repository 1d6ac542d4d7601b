#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// The program's profile: organisation and application "Tavrin" (a folder named after the
// program), holding the recent-file list (most recent first).
class CAppSettings {
public:
    static constexpr int kRecentFileCount = 4;
    static constexpr const char* kOrganization = "Tavrin";
    static constexpr const char* kApplication = "Tavrin";

    CAppSettings();
    // Tests keep their profile in a file of their own.
    explicit CAppSettings(const QString& iniPath);

    QStringList RecentFiles() const;
    // Moves the path to the front, dropping a duplicate and the entries beyond the fourth.
    void AddRecentFile(const QString& path);

    // The recent imports, most recent first, each as the text its owner stored; kept
    // like the file list (a repeated entry moves to the front, four at most).
    QStringList RecentImports() const;
    void AddRecentImport(const QString& entry);

    // The gene-set collections of the last enrichments, most recent first, at most
    // kRecentCollectionCount.
    static constexpr int kRecentCollectionCount = 8;
    QStringList RecentCollections() const;
    void AddRecentCollection(const QString& path);
    // The height of the matrix's band of intersection sizes the user last chose, or
    // fallback when none was.
    int MatrixSizeBand(int fallback) const;
    void SetMatrixSizeBand(int height);
    // The matrix's set labels' maximum width the user last dragged to; 0 when none was
    // (they then follow the view).
    int MatrixSetLabelWidth() const;
    void SetMatrixSetLabelWidth(int width);

private:
    QSettings settings_;
};
