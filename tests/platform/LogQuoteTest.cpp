/*
 * Feeds strings to LogQuote and compares the result with the exact text expected, first for what
 * gets escaped, then for where a long value is cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/LogQuote.h"

using Platform::LogQuote;

namespace {

struct QuoteCase {
    const char* what;
    std::string text;
    std::string quoted;
};

TEST(LogQuoteTest, EscapesWhatCouldBreakALineOrDriveATerminal) {
    using namespace std::string_literals;
    // The NUL case needs the s suffix, since a plain literal would end at the zero byte. The C1
    // literal is split because a hex escape takes every hex digit after it, so "31" would join
    // \x9B.
    const QuoteCase cases[] = {
        {"plain text", "Red 15x15 'x' \\ \"y\"", "Red 15x15 'x' \\ \"y\""},
        {"Cyrillic and emoji", "Красный \xF0\x9F\x8E\xB2", "Красный \xF0\x9F\x8E\xB2"},
        {"line breaks and tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"escape sequence", "\x1b[2J\x1b]0;x\x07", "\\x1b[2J\\x1b]0;x\\x07"},
        {"NUL and DEL", "a\0b\x7f"s, "a\\x00b\\x7f"},
        {"C1 control",
         "a\xC2\x9B"
         "31m",
         "a\\u009b31m"},
        {"stray and cut bytes", "\xFF\x80z\xD0", "\\xff\\x80z\\xd0"},
        {"overlong slash and surrogate", "\xC0\xAF\xED\xA0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(LogQuote(c.text), c.quoted) << c.what;
    }
}

TEST(LogQuoteTest, CutsALongValueAtWholeCharactersAndSaysItsLength) {
    EXPECT_EQ(LogQuote(std::string(200, 'a')), std::string(200, 'a'));
    // 10 << 20 is 10485760, the input's length in bytes.
    EXPECT_EQ(LogQuote(std::string(10 << 20, 'a')), std::string(200, 'a') + "... (10485760 bytes)");

    // Two-byte letters are never split, and an escape counts as one character.
    std::string cyrillic;
    for (int i = 0; i < 4; ++i) {
        cyrillic += "ж";
    }
    EXPECT_EQ(LogQuote(cyrillic, 3), "жжж... (8 bytes)");
    // Three escapes fill the limit of 3, though they print as six characters.
    EXPECT_EQ(LogQuote("\n\n\nabc", 3), "\\n\\n\\n... (6 bytes)");
}

}  // namespace
