/*
 * Checks the conversions between Windows-1252 bytes and UTF-8, first over all 256 byte values,
 * then on chosen characters, malformed UTF-8 and whole tape texts with their warnings.
 */
#include "windows_1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteSurvivesTheTripThroughUtf8)
{
    for (int b = 0; b < 256; ++b) {
        // The count-and-character constructor keeps byte 0 as a one-character string; a C string
        // would end there.
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = utf8FromWindows1252(byte);
        EXPECT_TRUE(isUtf8(utf8)) << b;
        EXPECT_EQ(windows1252FromUtf8(utf8), byte) << b;
        EXPECT_EQ(utf8.size() == 1, b < 0x80) << b;
    }
}

TEST(Windows1252, KnownCharactersBothWays)
{
    // Byte 0x81 has no printable character, so it maps to U+0081 and can still be converted back.
    EXPECT_EQ(utf8FromWindows1252("\x80\xA3\x9F\x81"), "\u20AC\u00A3\u0178\u0081");
    // U+0080 becomes "?" because byte 0x80 already stands for the euro sign.
    EXPECT_EQ(windows1252FromUtf8("\u20AC\u00A3\u0178\u0080\u03A9\U0001F600"),
              "\x80\xA3\x9F??"
              "?");
    EXPECT_FALSE(isUtf8("\xC3"));
    EXPECT_FALSE(isUtf8("\xED\xA0\x80")) << "a surrogate";
    EXPECT_FALSE(isUtf8("\xC0\xAF")) << "an overlong form";
}

// The one rule for a tape's texts: converted as above, one warning naming
// the text and counting the characters (not bytes) that became "?".
TEST(Windows1252, TapeTextsSayWhatTheyLose)
{
    // A "?" already in the text is not counted as lost. In "\xC3(" only the incomplete lead byte
    // is replaced, and the "(" survives.
    const struct {
        std::string utf8, bytes, warning;
    } cases[] = {
        {"GAME?", "GAME?", ""},
        {"\u20AC 5 \u00A3", "\x80 5 \xA3", ""},
        {"\u0436\u0451\u043B\u0442\u044B\u0439", "??????",
         "tape name: 6 characters cannot be written in Windows-1252 and become ?"},
        {"a\U0001F600b?", "a?b?", "tape name: 1 character cannot be written in Windows-1252 and becomes ?"},
        {"\xC3(", "?(", "tape name: 1 character cannot be written in Windows-1252 and becomes ?"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(tapeTextFromUtf8("tape name", c.utf8, warnings), c.bytes) << c.utf8;
        EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
            << c.utf8;
    }
}

} // namespace
