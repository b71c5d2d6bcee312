// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace scoring {

// A field or table entry of the assessment record: empty until written, then holding a text, a
// 16-bit integer or a double. Empty reads as 0 in arithmetic and as "" where a text is expected.
// The constructors are implicit on purpose: record fields are assigned texts and numbers as
// freely as plain variables are.
class Value final {
public:
    Value() = default;
    Value(std::string text) : m_content(std::move(text)) {}
    Value(const char* text) : m_content(std::string(text == nullptr ? "" : text)) {}
    Value(std::int16_t number) : m_content(number) {}
    Value(double number) : m_content(number) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_content); }
    bool isText() const { return std::holds_alternative<std::string>(m_content); }
    bool isInteger() const { return std::holds_alternative<std::int16_t>(m_content); }
    bool isDouble() const { return std::holds_alternative<double>(m_content); }

    // The number the value stands for: empty is 0, numbers are themselves, a text is its number
    // when it reads as a finite decimal (surrounding spaces ignored). Nothing otherwise.
    std::optional<double> readNumber() const;
    // The value in arithmetic: its number, or 0 when it has none.
    double toNumber() const;
    // The value as text: "" when empty, a text as it is, a number as its shortest decimal text.
    std::string toText() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, std::string, std::int16_t, double> m_content;
};

// A fixed table of values with entries 0 to N - 1, all empty at the start.
template <std::size_t N>
using Table = std::array<Value, N>;

// Reads a text as a finite decimal number ("2.0", " 3 ", "-1", "1e3"); nothing for any other
// text, for an empty one, and for one too large for a double.
std::optional<double> ReadDecimal(std::string_view text);

}  // namespace scoring
