#pragma once

#include <string>

class QWidget;

// Modal messages with an OK button and the default beep; tests script them.
class CMessageService {
public:
    virtual ~CMessageService() = default;
    virtual void ShowMessage(QWidget* owner, const std::string& text) = 0;
    virtual void Beep() = 0;
};
