#pragma once

#include "qt/MessageService.h"

// Messages of the running program: a warning box captioned with the application's name.
class CQtMessageService : public CMessageService {
public:
    void ShowMessage(QWidget* owner, const std::string& text) override;
    void Beep() override;
};
