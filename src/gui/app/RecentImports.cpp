/*
 * Keeps the record of the import behind the current sets in memory and the list of recent imports
 * in the settings, as JSON text. The record changes only through SetLast, so Save Session is
 * enabled exactly while there is one. Menu entries are numbered by their position in the settings'
 * list, and a chosen entry is parsed from that list again rather than taken from the menu.
 */
#include "gui/app/RecentImports.h"

#include <QAction>
#include <QString>
#include <QStringList>

#include "gui/app/AppActions.h"
#include "gui/app/ImportMessages.h"
#include "qt/AppSettings.h"
#include "qt/MessageService.h"
#include "qt/SessionFile.h"

CRecentImports::CRecentImports(CAppSettings& settings, CAppActions& actions,
                               CMessageService& messages, QWidget& owner)
    : settings_(settings), actions_(actions), messages_(messages), owner_(owner) {
    SetLast(std::nullopt);
}

void CRecentImports::Remember(CImportRecord record) {
    SetLast(CImportRecord::WithAbsolutePaths(std::move(record)));
    // SetLast has already stored the record with absolute paths, so the entry does not depend on
    // the working directory.
    settings_.AddRecentImport(QString::fromStdString(ImportRecordToJson(*last_)));
    UpdateEntries();
}

void CRecentImports::Forget() {
    SetLast(std::nullopt);
}

void CRecentImports::SetLast(std::optional<CImportRecord> record) {
    last_ = std::move(record);
    actions_.saveSession->setEnabled(last_.has_value());
}

void CRecentImports::UpdateEntries() {
    const QStringList entries = settings_.RecentImports();
    // The count is that of CAppSettings while the actions belong to CAppActions, so recentFiles
    // must hold at least as many.
    for (int entry = 0; entry < CAppSettings::kRecentFileCount; ++entry) {
        QAction* action = actions_.recentFiles[static_cast<std::size_t>(entry)];
        std::string error;
        const auto record = entry < entries.size()
                                ? ImportRecordFromJson(entries[entry].toStdString(), error)
                                : std::nullopt;
        action->setVisible(record.has_value());
        if (record) {
            // Entry 0 reads "&1" and its title; Qt makes the digit after the ampersand the
            // mnemonic.
            action->setText(
                QString("&%1 %2").arg(entry + 1).arg(QString::fromStdString(record->Title())));
            action->setStatusTip(QString::fromStdString(FewNames(record->paths)));
        }
    }
}

std::optional<CImportRecord> CRecentImports::EntryToRun(int entry) const {
    const QStringList entries = settings_.RecentImports();
    std::string error;
    const auto record = entry < entries.size()
                            ? ImportRecordFromJson(entries[entry].toStdString(), error)
                            : std::nullopt;
    if (!record) {
        return std::nullopt;
    }
    const std::vector<std::string> gone = UnreadableInputs(*record);
    if (!gone.empty()) {
        // Names the first unreadable file only, even when several are gone.
        messages_.ShowMessage(&owner_, std::string(kCannotOpenFile) + "\n\n" + gone.front());
        return std::nullopt;
    }
    return record;
}
