#include "json_text.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <optional>

namespace {

struct JsonCase {
    std::string text;
    std::string json;
};

class JsonText : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonText, EscapesAndEncodes)
{
    EXPECT_EQ(jsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonText,
    ::testing::Values(
        JsonCase{"", "\"\""}, JsonCase{"game.txt", "\"game.txt\""}, JsonCase{"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
        JsonCase{"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        JsonCase{std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001F\""}, JsonCase{"\x7f", "\"\x7f\""},
        // Windows-1252: euro, the undefined 0x81 and 0x9D, S caron, Y diaeresis.
        JsonCase{"\x80", "\"\xE2\x82\xAC\""}, JsonCase{"\x81\x9D", "\"\xC2\x81\xC2\x9D\""},
        JsonCase{"\x8A", "\"\xC5\xA0\""}, JsonCase{"\x9F", "\"\xC5\xB8\""},
        // Latin-1 half: pound, no-break space, y diaeresis.
        JsonCase{"\xA3\xA0\xFF", "\"\xC2\xA3\xC2\xA0\xC3\xBF\""},
        // A file name that is valid UTF-8 already stays as it is.
        JsonCase{"K\xC3\xA4se.txt", "\"K\xC3\xA4se.txt\""}, JsonCase{"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        // Not UTF-8 (a cut sequence, an overlong form, a surrogate): every byte is Windows-1252.
        JsonCase{"\xC3\xA4\xC3", "\"\xC3\x83\xC2\xA4\xC3\x83\""}, JsonCase{"\xC0\xAF", "\"\xC3\x80\xC2\xAF\""},
        JsonCase{"\xED\xA0\x80", "\"\xC3\xAD\xC2\xA0\xE2\x82\xAC\""}));

// The system's own Windows-1252 table; nullopt where the code page defines no character.
std::optional<std::string> systemCp1252(unsigned char c)
{
    const iconv_t cd = iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in[1] = {static_cast<char>(c)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return std::string(out, static_cast<std::size_t>(outPtr - out));
}

TEST(JsonTextCodePage, EveryHighByteAgreesWithTheSystemsTable)
{
    if (!systemCp1252('A'))
        GTEST_SKIP() << "no CP1252 converter";
    int undefined = 0;
    for (int c = 0x80; c <= 0xFF; ++c) {
        const std::optional<std::string> expected = systemCp1252(static_cast<unsigned char>(c));
        // Undefined codes stand for the C1 control of the same number.
        const std::string utf8 = expected ? *expected : std::string{'\xC2', static_cast<char>(c)};
        undefined += expected ? 0 : 1;
        EXPECT_EQ(jsonString(std::string(1, static_cast<char>(c))), "\"" + utf8 + "\"") << std::hex << c;
    }
    EXPECT_LE(undefined, 5);
}

} // namespace
