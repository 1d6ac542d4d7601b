#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

// atoi and atof as the C library defines them, but always in the C locale: the user's
// locale (which Qt installs) must not turn "0.05" into 0.
int AtoiC(const std::string& text);
double AtofC(const std::string& text);

// The whole text as a finite number written with a point ("0.05", "1e-3"), whatever the
// user's locale; nothing for any other text, for infinities and for numbers out of range.
std::optional<double> ParseNumber(std::string_view text);

// The whole text as a whole number from min to max; nothing for any other text.
template <typename Integer>
std::optional<Integer> ParseWholeNumber(std::string_view text, Integer min, Integer max) {
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// A number written with a point whatever the locale (snprintf follows the one Qt
// installs): "%.Nf" and "%.Ne" as printf writes them in the C locale.
std::string FormatFixed(double value, int decimals);
std::string FormatScientific(double value, int decimals);
// "%.Ng" as printf writes it in the C locale: up to N significant digits, no trailing zeros.
std::string FormatGeneral(double value, int digits);

// A count with a comma between groups of three digits: 17697 as "17,697".
std::string WithThousands(long long number);

// A count typed as a number: truncated toward zero, saturated to int's range, NaN as 0.
int TruncatedToInt(double value);
