#pragma once

#include <string>

class QWidget;

// Modal messages with an OK button and the default beep; tests script them.
class CMessageService {
public:
    virtual ~CMessageService() = default;
    virtual void ShowMessage(QWidget* owner, const std::string& text) = 0;
    // A message that tells rather than refuses: the work it speaks of went on. A run
    // without a person (--screenshot) prints it and goes on, while it stops at ShowMessage.
    virtual void ShowInformation(QWidget* owner, const std::string& text) {
        ShowMessage(owner, text);
    }
    virtual void Beep() = 0;
};
