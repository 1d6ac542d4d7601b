#include "gui/import/NumericEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <charconv>
#include <string>

#include "core/import/CLocaleNumbers.h"

namespace {

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

qsizetype DigitsAfter(const QString& text, qsizetype point) {
    return std::count_if(text.begin() + point + 1, text.end(),
                         [](QChar c) { return IsAsciiDigit(c.unicode()); });
}

}  // namespace

CNumericEdit::CNumericEdit(QWidget* parent)
    : QLineEdit(parent), displayText_(Formatted(numValue_)), beep_(&QApplication::beep) {
    // Composed input would bypass the character rules; every character arrives as a key.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CNumericEdit::SetValue(double value, int decimals, bool allowNegative) {
    numValue_ = value;
    decimals_ = decimals;
    allowNegative_ = allowNegative;
    displayText_ = Formatted(numValue_);
}

double CNumericEdit::GetValue() {
    numValue_ = AtofC(text().toStdString());
    return numValue_;
}

void CNumericEdit::OnSetFocus() {
    setText(displayText_);
}

void CNumericEdit::OnKillFocus() {
    numValue_ = AtofC(text().toStdString());
    displayText_ = Formatted(numValue_);
    setText(displayText_);
}

// A character passes when it may appear in a number of this edit at all, and then unless it
// would make a second point or minus, a minus after the start, a point at the start, or one
// digit more after the point than the decimals allow.
bool CNumericEdit::AcceptsCharacter(char16_t c, int selectionStart) const {
    const bool allowed =
        c < 32 || IsAsciiDigit(c) || (c == u'-' && allowNegative_) || (c == u'.' && decimals_ > 0);
    if (!allowed) {
        return false;
    }
    const QString current = text();
    if (current.isEmpty()) {
        return true;
    }
    const qsizetype point = current.indexOf(u'.');
    if (c == u'.' && (point >= 0 || selectionStart == 0)) {
        return false;
    }
    if (c == u'-' && (current.contains(u'-') || selectionStart != 0)) {
        return false;
    }
    if (c == u'\b' || point < 0) {
        return true;
    }
    if (selectionStart > point + decimals_) {
        return false;
    }
    return !(point < selectionStart && selectionStart < current.size() &&
             DigitsAfter(current, point) >= decimals_);
}

// The character a key types: none for the keys a dialog or the edit handles as keys (they
// never arrive as characters), and a control code for Ctrl with a letter.
std::optional<char16_t> CNumericEdit::TypedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return std::nullopt;
        case Qt::Key_Backspace:
            return u'\b';
        default:
            break;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return static_cast<char16_t>(key - Qt::Key_A + 1);
        }
        return std::nullopt;
    }
    const QString typed = event.text();
    if (typed.isEmpty()) {
        return std::nullopt;
    }
    return typed.front().unicode();
}

void CNumericEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<char16_t> c = TypedCharacter(*event);
    if (c.has_value()) {
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        if (!AcceptsCharacter(*c, start)) {
            beep_();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// A context menu takes the focus only for a moment; the text is left alone then.
void CNumericEdit::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) {
        OnSetFocus();
    }
    QLineEdit::focusInEvent(event);
}

void CNumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        OnKillFocus();
    }
}

// Fixed-point with `decimals` places, independent of the user's locale.
QString CNumericEdit::Formatted(double value) const {
    const int places = std::max(0, decimals_);
    std::string buffer(330 + places, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, places);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}
