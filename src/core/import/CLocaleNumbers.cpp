/*
 * Converts between text and numbers without regard to the user's locale. The lenient parsers pass
 * an explicit C locale to the C library, while the strict parser and the formatters use from_chars
 * and to_chars, which ignore locales by definition.
 */
#include "core/import/CLocaleNumbers.h"

#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The locale object is created on the first call and kept for the life of the process, so callers
// must not free it.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

// Parsing stops at the first character that does not fit: "12abc" gives 12, and text without a
// leading number gives 0.
int AtoiC(const std::string& text) {
    // strtol saturates on overflow where atoi's behaviour is undefined; keep int range.
    const long value = strtol_l(text.c_str(), nullptr, 10, CLocale());
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

double AtofC(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, CLocale());
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Comparing stop with end refuses trailing characters, as in "5 " or "1,5". from_chars accepts
    // "inf" and "nan", so finiteness needs its own test.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

int TruncatedToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    // Casting a double outside int's range is undefined, so the limits are compared as doubles
    // before the cast.
    if (truncated >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (truncated <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(truncated);
}

namespace {

// The largest double has 309 digits before the point, which leaves room for about 89 decimals. A
// result that does not fit the buffer comes back as an empty string.
std::string ToChars(double value, std::chars_format format, int decimals) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, format, decimals);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatScientific(double value, int decimals) {
    return ToChars(value, std::chars_format::scientific, decimals);
}

std::string FormatGeneral(double value, int digits) {
    return ToChars(value, std::chars_format::general, digits);
}

std::string WithThousands(long long number) {
    const std::string digits = std::to_string(number);
    const std::size_t sign = number < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in 17697 that is before the 6.
        // Testing i > sign keeps -123456 from starting with "-,".
        if (i > sign && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}
