#pragma once

#include <cctype>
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

// A message of the core ("a table is gone") as a sentence of its own ("A table is gone.").
inline std::string AsSentence(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text + ".";
}
