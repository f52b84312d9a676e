#include "windows_1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteSurvivesTheTripThroughUtf8)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = utf8FromWindows1252(byte);
        EXPECT_TRUE(isUtf8(utf8)) << b;
        EXPECT_EQ(windows1252FromUtf8(utf8), byte) << b;
        EXPECT_EQ(utf8.size() == 1, b < 0x80) << b;
    }
}

TEST(Windows1252, KnownCharactersBothWays)
{
    EXPECT_EQ(utf8FromWindows1252("\x80\xA3\x9F\x81"), "\u20AC\u00A3\u0178\u0081");
    EXPECT_EQ(windows1252FromUtf8("\u20AC\u00A3\u0178\u0080\u03A9\U0001F600"), "\x80\xA3\x9F??" "?");
    EXPECT_FALSE(isUtf8("\xC3"));
    EXPECT_FALSE(isUtf8("\xED\xA0\x80")) << "a surrogate";
    EXPECT_FALSE(isUtf8("\xC0\xAF")) << "an overlong form";
}

} // namespace
