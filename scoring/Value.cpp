// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/Value.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace scoring {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when the text is a decimal in the form [+-]digits[.digits][e[+-]digits], with at least
// one digit before the exponent. This keeps out what the number parser would also take
// ("inf", "nan", hexadecimal) but nobody types as a count of hours.
bool IsDecimalForm(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (!IsDecimalForm(text)) return std::nullopt;
    // The parser takes a minus sign but not a plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> Value::readNumber() const {
    if (const auto* text = std::get_if<std::string>(&m_content)) return ReadDecimal(*text);
    if (const auto* integer = std::get_if<std::int16_t>(&m_content)) return *integer;
    if (const auto* number = std::get_if<double>(&m_content)) return *number;
    return 0.0;
}

double Value::toNumber() const {
    return readNumber().value_or(0.0);
}

std::string Value::toText() const {
    if (const auto* text = std::get_if<std::string>(&m_content)) return *text;
    if (const auto* integer = std::get_if<std::int16_t>(&m_content)) {
        return std::to_string(*integer);
    }
    if (const auto* number = std::get_if<double>(&m_content)) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::string();
}

}  // namespace scoring
