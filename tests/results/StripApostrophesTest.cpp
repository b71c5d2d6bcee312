// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "results/Module1.h"

namespace {

// Checks that StripApostrophes drops the first 100 plain apostrophes of a text and leaves later
// ones and other quote marks where they are. One table of inputs drives both overloads, the
// QString one and the scoring::Value one, so a row holds them to the same answer. A second test
// covers Values that hold no text, which must still come back as text.
struct StripCase {
    const char* name;
    QString input;
    QString expected;
};

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The limit counts apostrophes, not characters: in the 150 row the leading 100 use it up, so the
// 50 that each follow a "b" survive.
TEST(StripApostrophesTest, RemovesTheFirstHundredApostrophesOnly) {
    const StripCase cases[] = {
        {"empty", QString(), QString()},
        {"none", QStringLiteral("Ann Lee"), QStringLiteral("Ann Lee")},
        {"one", QStringLiteral("O'Brien"), QStringLiteral("OBrien")},
        {"only apostrophes", QStringLiteral("''''"), QString()},
        {"exactly 100", repeated(QStringLiteral("a'"), 100), repeated(QStringLiteral("a"), 100)},
        // The 101st stays where it was: after the last letter but one.
        {"101", repeated(QStringLiteral("a'"), 101),
         repeated(QStringLiteral("a"), 101) + QStringLiteral("'")},
        {"150 keeps the last 50 in place",
         repeated(QStringLiteral("'"), 100) + repeated(QStringLiteral("b'"), 50),
         repeated(QStringLiteral("b'"), 50)},
        {"other quote marks stay", QStringLiteral("O\u2019Brien \"Jo\" `x` O'B"),
         QStringLiteral("O\u2019Brien \"Jo\" `x` OB")},
        {"non-ASCII around", QStringLiteral("Zo\u00eb's caf\u00e9 \u65e5'\u672c"),
         QStringLiteral("Zo\u00ebs caf\u00e9 \u65e5\u672c")},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripApostrophes(c.input), c.expected);
        // The value form works on the text's UTF-8 bytes and must agree character for character.
        const scoring::Value stripped = StripApostrophes(scoring::Value(c.input.toStdString()));
        // A failure here ends the whole test, so toText is read only from a Value known to hold a
        // text.
        ASSERT_TRUE(stripped.isText());
        EXPECT_EQ(QString::fromStdString(stripped.toText()), c.expected);
    }
}

TEST(StripApostrophesTest, ValueThatIsNotATextComesBackAsItsText) {
    const scoring::Value empty = StripApostrophes(scoring::Value());
    EXPECT_TRUE(empty.isText());
    EXPECT_EQ(empty.toText(), "");
    const scoring::Value number = StripApostrophes(scoring::Value(std::int16_t{42}));
    EXPECT_TRUE(number.isText());
    EXPECT_EQ(number.toText(), "42");
}

}  // namespace
