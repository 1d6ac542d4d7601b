/*
 * Shortens a list of names to one line of text and finds the files of a recorded import that
 * cannot be opened at the moment.
 */
#include "gui/app/ImportMessages.h"

#include "core/import/ImportRecord.h"
#include "core/import/LineReader.h"

std::string FewNames(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 5;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    // Seven names end in " and 2 more" after the first five; exactly five get no such ending.
    if (names.size() > kShown)
        text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

std::vector<std::string> UnreadableInputs(const CImportRecord& record) {
    std::vector<std::string> unreadable;
    for (const std::string& path : record.paths) {
        if (!CanOpenForReading(path)) {
            unreadable.push_back(path);
        }
    }
    return unreadable;
}
