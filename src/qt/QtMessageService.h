#pragma once

#include "qt/MessageService.h"

// Messages of the running program, boxes captioned with the application's name: a warning
// for a refusal, an information box for a note that the work went on (what a loaded table
// matched, what a session left out).
class CQtMessageService : public CMessageService {
public:
    void ShowMessage(QWidget* owner, const std::string& text) override;
    void ShowInformation(QWidget* owner, const std::string& text) override;
    void Beep() override;
};
