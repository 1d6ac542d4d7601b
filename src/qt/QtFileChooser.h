#pragma once

#include <QString>

#include "qt/FileChooser.h"

// Turns a Windows filter string ("Text (*.txt)|*.txt|All Files (*.*)|*.*||") into Qt's
// form ("Text (*.txt);;All Files (*)"): each description keeps its text, followed by the
// patterns of its pair in brackets unless the description already shows them.
QString QtFilterFromWindowsFilter(const std::string& filter);

// The file chooser of the running program: Qt's own file dialogs.
class CQtFileChooser : public CFileChooser {
public:
    std::optional<std::vector<std::string>> ChooseOpenFiles(QWidget* owner,
                                                            const CFileRequest& request) override;
    std::optional<std::string> ChooseSaveFile(QWidget* owner, const CFileRequest& request) override;
};
