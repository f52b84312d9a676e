/*
 * Checks how hex pairs are read when look-alike characters stand for digits, and how fields of ten
 * such pairs become bytes and a sum. Two tables are tested over all 256 byte values: the allowed
 * characters, and the look-alikes among them. The pair reader accepts more than the allowed table
 * does, so a character may have a value and still be refused.
 */
#include "look_alike.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct PairCase {
    std::string pair;
    int32_t value;
};

TEST(ReadHexPair, ReadsDigitsAndLookAlikes)
{
    // Case matters: "GQ" is 6 * 16 + 0 = 96, but "gq" is 9 * 16 + 9 = 153. An unreadable second
    // character counts as 0 ("5X" is 80), while an unreadable first one makes the whole pair 0
    // ("X5"). The literals after \x80 and \xA3 are split because the escape would otherwise
    // swallow the 3.
    const PairCase cases[] = {
        {"3E", 62},
        {"FF", 255},
        {"O5", 5},
        {"S0", 80},
        {"l!", 17},
        {"Zz", 34},
        {"?/", 119},
        {"gq", 153},
        {"GQ", 96},
        {"Rr", 175},
        {"hi", 161},
        {"\x80"
         "3",
         227},
        {"\xA3"
         "3",
         227},
        {"5X", 80},
        {"X5", 0},
        {"$F", 15},
        {"F$", 245},
        {"$$", 5},
        {"7", 7},
        {"", 0},
        {" 7 ", 7},
        {"$ 7", 7},
        {"pt", 167},
        {"5x", 80},
        {"5y", 80},
        {"\t5", 0},
        {"00", 0},
        {"ab", 171},
    };
    for (const PairCase& c : cases)
        EXPECT_EQ(readHexPair(c.pair), c.value) << "pair \"" << c.pair << "\"";
}

TEST(LookAlikeTable, AllowsExactlyTheFortySevenCharacters)
{
    const std::string allowed = "0123456789ABCDEFabcdef"
                                "GHILOPQRSTZ"
                                "glo"
                                "qrsz"
                                "!$&/?"
                                "\x80\xA3";
    // Indexed through unsigned char, since \x80 and \xA3 are negative where char is signed.
    std::array<bool, 256> expected{};
    for (char c : allowed)
        expected[static_cast<unsigned char>(c)] = true;

    int count = 0;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(isAllowedDataChar(static_cast<unsigned char>(b)), expected[b]) << "byte " << b;
        count += isAllowedDataChar(static_cast<unsigned char>(b)) ? 1 : 0;
    }
    // 22 plain hex digits and 25 look-alikes; a character listed twice above would show here.
    EXPECT_EQ(count, 47);
    for (char c : std::string("hipt"))
        EXPECT_FALSE(isAllowedDataChar(static_cast<unsigned char>(c))) << c << " reads but is not allowed";
}

TEST(DataField, SumsAndDecodesTenPairs)
{
    const uint8_t expected[10] = {62, 2, 50, 254, 92, 33, 0, 92, 54, 0};
    // The same ten bytes each time: O reads as 0, l as 1, and whatever follows the twentieth
    // character is ignored.
    for (const std::string field : {"3E0232FE5C21005C3600", "3EO232FE5C2lOO5C36OO", "3E0232FE5C21005C3600XY"}) {
        uint8_t bytes[10];
        decodeDataField(field, bytes);
        EXPECT_TRUE(std::equal(bytes, bytes + 10, expected)) << field;
        EXPECT_EQ(lineSum(field), 639) << field;
    }
}

TEST(DataField, ShortAndEmptyFields)
{
    uint8_t bytes[10];
    // Filled with a non-zero value so that the zeros must come from decodeDataField.
    std::fill(bytes, bytes + 10, 0xAA);
    decodeDataField("", bytes);
    EXPECT_EQ(std::count(bytes, bytes + 10, 0), 10);
    EXPECT_EQ(lineSum(""), 0);

    // 19 characters: the tenth pair is one character, read as its single value.
    decodeDataField("0000000000000000007", bytes);
    EXPECT_EQ(bytes[9], 7);
    EXPECT_EQ(lineSum("0000000000000000007"), 7);

    // A leading "$" in a pair drops it; the byte keeps only its low 8 bits.
    EXPECT_EQ(lineSum("$F$F$F$F$F$F$F$F$F$F"), 150);
}

// Every character of the table but the digits written plainly, in either case.
TEST(LookAlikeTable, LookAlikesAreTheRowsWithoutTheirDigits)
{
    const std::string lookAlikes = "GHILOPQRSTZ"
                                   "glo"
                                   "qrsz"
                                   "!$&/?"
                                   "\x80\xA3";
    std::array<bool, 256> expected{};
    for (char c : lookAlikes)
        expected[static_cast<unsigned char>(c)] = true;
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(isLookAlike(static_cast<unsigned char>(b)), expected[b]) << "byte " << b;
    for (char c : std::string("hiptXy 0aF"))
        EXPECT_FALSE(isLookAlike(static_cast<unsigned char>(c))) << c;
}

} // namespace
