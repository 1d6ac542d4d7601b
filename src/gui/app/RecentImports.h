#pragma once

#include <optional>

#include "core/import/ImportRecord.h"

class CAppActions;
class CAppSettings;
class CMessageService;
class QWidget;

// The import that made the current sets (what Save Session saves) and the recent-import
// entries of the File menu, kept in the settings.
class CRecentImports {
public:
    CRecentImports(CAppSettings& settings, CAppActions& actions, CMessageService& messages,
                   QWidget& owner);

    // Notes the import that just ran: the current sets' source, and the first recent entry.
    void Remember(CImportRecord record);
    // The sets no longer come from an import (one runs again anew).
    void Forget();
    const std::optional<CImportRecord>& Last() const { return last_; }

    // The menu's entries, from the settings.
    void UpdateEntries();
    // The import of the entry, when all of its files can still be read; otherwise nothing,
    // after saying which cannot.
    std::optional<CImportRecord> EntryToRun(int entry) const;

private:
    void SetLast(std::optional<CImportRecord> record);

    CAppSettings& settings_;
    CAppActions& actions_;
    CMessageService& messages_;
    QWidget& owner_;
    std::optional<CImportRecord> last_;
};
