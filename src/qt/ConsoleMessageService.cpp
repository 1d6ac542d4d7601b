#include "qt/ConsoleMessageService.h"

#include <algorithm>
#include <string>

namespace {

// A message box may break its text over lines; the console takes it as one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

void CConsoleMessageService::ShowMessage(QWidget*, const std::string& text) {
    out_ << "tavrin: " << OneLine(text) << '\n';
    failed_ = true;
}

void CConsoleMessageService::ShowInformation(QWidget*, const std::string& text) {
    out_ << "tavrin: " << OneLine(text) << '\n';
}
