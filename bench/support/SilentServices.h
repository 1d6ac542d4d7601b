#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qt/FileChooser.h"
#include "qt/MessageService.h"

// The window's services for benchmarks: every file dialog is cancelled, every message
// goes unseen.
class CNoFiles : public CFileChooser {
public:
    std::optional<std::vector<std::string>> ChooseOpenFiles(QWidget*,
                                                            const CFileRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseSaveFile(QWidget*, const CFileRequest&) override {
        return std::nullopt;
    }
};

class CNoMessages : public CMessageService {
public:
    void ShowMessage(QWidget*, const std::string&) override {}
    void Beep() override {}
};
