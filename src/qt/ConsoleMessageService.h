#pragma once

#include <ostream>

#include "qt/MessageService.h"

// Messages of a run without a person at the window (--screenshot): each goes to the stream
// as one line, "tavrin: TEXT", instead of a box that would wait forever. A message that
// refuses marks the run as failed; information lets it go on.
class CConsoleMessageService : public CMessageService {
public:
    explicit CConsoleMessageService(std::ostream& out) : out_(out) {}

    void ShowMessage(QWidget* owner, const std::string& text) override;
    void ShowInformation(QWidget* owner, const std::string& text) override;
    void Beep() override {}

    bool Failed() const { return failed_; }

private:
    std::ostream& out_;
    bool failed_ = false;
};
