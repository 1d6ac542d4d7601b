#pragma once

#include <QString>

#include "qt/FileChooser.h"

// The file chooser of the running program: Qt's own file dialogs.
class CQtFileChooser : public CFileChooser {
public:
    std::optional<std::vector<std::string>> ChooseOpenFiles(QWidget* owner,
                                                            const CFileRequest& request) override;
    std::optional<std::string> ChooseSaveFile(QWidget* owner, const CFileRequest& request) override;
};
