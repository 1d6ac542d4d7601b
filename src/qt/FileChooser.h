#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

// What an open or save dialog asks: the filter is written in the Windows form
// ("Text (*.txt)|*.txt||") that the commands quote.
struct CFileRequest {
    CFileRequest() = default;
    CFileRequest(std::string title, std::string defaultExtension, std::string filter,
                 bool multipleSelection = false, std::string proposedName = {})
        : title(std::move(title)),
          defaultExtension(std::move(defaultExtension)),
          filter(std::move(filter)),
          multipleSelection(multipleSelection),
          proposedName(std::move(proposedName)) {}

    std::string title;
    std::string defaultExtension;
    std::string filter;
    bool multipleSelection = false;
    // A save dialog's proposed file name, without its extension; empty proposes none.
    std::string proposedName;
};

// Chooses files for the commands; tests replace the dialogs with scripted answers.
class CFileChooser {
public:
    virtual ~CFileChooser() = default;
    // The chosen existing files in the dialog's order, or nothing when cancelled.
    virtual std::optional<std::vector<std::string>> ChooseOpenFiles(
        QWidget* owner, const CFileRequest& request) = 0;
    // The file to write, or nothing when cancelled.
    virtual std::optional<std::string> ChooseSaveFile(QWidget* owner,
                                                      const CFileRequest& request) = 0;
};
