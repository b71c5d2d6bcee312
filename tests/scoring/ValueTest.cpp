// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scoring/Value.h"

namespace {

using scoring::Value;

TEST(ValueTest, EmptyReadsAsZeroAndAsTheEmptyText) {
    const Value empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isText() || empty.isInteger() || empty.isDouble());
    EXPECT_EQ(empty.readNumber(), 0.0);
    EXPECT_EQ(empty.toNumber() * 7.0, 0.0);
    EXPECT_EQ(empty.toText(), "");
    EXPECT_EQ(empty, Value());
    EXPECT_NE(empty, Value(""));
}

TEST(ValueTest, HoldsWhatWasWrittenWithItsKind) {
    const Value text("12");
    const Value integer(std::int16_t{12});
    const Value number(12.0);
    EXPECT_TRUE(text.isText());
    EXPECT_TRUE(integer.isInteger());
    EXPECT_TRUE(number.isDouble());
    // Equal numbers of different kinds are different values.
    EXPECT_NE(text, integer);
    EXPECT_NE(integer, number);
    EXPECT_EQ(text, Value(std::string("12")));
    EXPECT_EQ(integer, Value(std::int16_t{12}));
    EXPECT_NE(integer, Value(std::int16_t{13}));
    EXPECT_EQ(integer.toNumber() * number.toNumber(), 144.0);
    EXPECT_EQ(text.toNumber() * 2.0, 24.0);
}

TEST(ValueTest, ReadsTextAsAFiniteDecimalOnly) {
    struct Case {
        std::string text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"3", 3.0},
        {" 3 ", 3.0},
        {"\t2\t", 2.0},
        {"2.0", 2.0},
        {"3.5", 3.5},
        {"-1", -1.0},
        {"+4", 4.0},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"000000000000000000000000000000000000000000000003", 3.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"3abc", std::nullopt},
        {"3 4", std::nullopt},
        {"1,5", std::nullopt},
        {"1e", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e400", std::nullopt},
        {std::string(400, '9'), std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"0x10", std::nullopt},
        {"\xEF\xBC\x93", std::nullopt},  // a full-width digit three
        {"dr\xC3\xA9i", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const Value value(c.text);
        EXPECT_EQ(value.readNumber(), c.number);
        EXPECT_EQ(value.toNumber(), c.number.value_or(0.0));
        EXPECT_EQ(value.toText(), c.text);
    }
}

TEST(ValueTest, NumbersAsText) {
    EXPECT_EQ(Value(std::int16_t{-7}).toText(), "-7");
    EXPECT_EQ(Value(std::int16_t{32767}).toText(), "32767");
    EXPECT_EQ(Value(2.0).toText(), "2");
    EXPECT_EQ(Value(0.1).toText(), "0.1");
    EXPECT_EQ(Value(19200.0).toText(), "19200");
    EXPECT_EQ(Value("kept as typed ").toText(), "kept as typed ");
}

}  // namespace
