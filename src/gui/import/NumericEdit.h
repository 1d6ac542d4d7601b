#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

// An edit for one fixed-point number. Typing is limited to digits, a point when there are
// decimals and a leading minus when negatives are allowed, with at most `decimals` digits
// after the point; a refused character beeps. The text is normalised to the number with
// `decimals` places whenever the edit loses the focus.
class CNumericEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    // The window text follows at the next focus change.
    void SetValue(double value, int decimals, bool allowNegative);
    // The current window text read as a number.
    double GetValue();

    // What the edit shows when it gains the focus.
    const QString& DisplayText() const { return displayText_; }
    // Replaces the default message beep (tests count the beeps).
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    // The focus behaviour, also played by a dialog that focuses its edits while still hidden.
    void OnSetFocus();
    void OnKillFocus();

    // Whether typing c with the selection starting at selectionStart is taken.
    bool AcceptsCharacter(char16_t c, int selectionStart) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString Formatted(double value) const;
    static std::optional<char16_t> TypedCharacter(const QKeyEvent& event);

    double numValue_ = 0.0;
    int decimals_ = 2;
    bool allowNegative_ = true;
    QString displayText_;
    std::function<void()> beep_;
};
