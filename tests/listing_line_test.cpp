#include "listing_line.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldAt, SplitsAtSingleSpaces)
{
    const std::string line = "1 3E0232FE5C21005C3600 639";
    EXPECT_EQ(fieldAt(line, 1, " "), "1");
    EXPECT_EQ(fieldAt(line, 2, " "), "3E0232FE5C21005C3600");
    EXPECT_EQ(fieldAt(line, 3, " "), "639");
    EXPECT_EQ(fieldAt(line, 4, " "), "");
    EXPECT_EQ(fieldAt(line, 0, " "), "1");
    EXPECT_EQ(fieldAt(line, -5, " "), "1");
    EXPECT_EQ(fieldAt("a,b", 2, ",;"), "b") << "only the separator's first character counts";
    EXPECT_EQ(fieldAt("a b ", 3, " "), "") << "a trailing separator makes an empty last field";
}

TEST(ListingFields, ShiftWithOddSpacing)
{
    // A leading space empties the line-number field.
    EXPECT_EQ(readLineNumber(" 1 3E0232FE5C21005C3600 639"), 0);
    EXPECT_EQ(readDataField(" 1 3E0232FE5C21005C3600 639"), "1");
    EXPECT_EQ(readChecksum(" 1 3E0232FE5C21005C3600 639"), 3);

    // Two spaces empty the data field and move the data into the checksum field.
    EXPECT_EQ(readDataField("1  3E0232FE5C21005C3600 639"), "");
    EXPECT_EQ(readChecksum("1  3E0232FE5C21005C3600 639"), 3);

    // A tab separates nothing.
    EXPECT_EQ(readLineNumber("10\t3E0232FE5C21005C3600 639"), 10);
    EXPECT_EQ(readDataField("10\t3E0232FE5C21005C3600 639"), "639");

    EXPECT_EQ(readChecksum("1 3E0232FE5C21005C3600 639 trailing words"), 639);
    EXPECT_EQ(readChecksum("1 3E0232FE5C21005C3600 639abc"), 639);

    EXPECT_EQ(readLineNumber(""), 0);
    EXPECT_EQ(readDataField(""), "");
    EXPECT_EQ(readChecksum(""), 0);
}

TEST(DataLookAlikes, OnlyTheDataFieldsReadCharacters)
{
    struct Case {
        std::string line;
        std::vector<std::size_t> offsets;
    };
    const Case cases[] = {
        {"10 3E0232FE5C21005C3600 639", {}},
        {"10 3EO232FE5C2lOO5C36OO 639", {5, 14, 15, 16, 21, 22}},
        // The number and the checksum are not read with look-alikes.
        {"lO 00000000000000000000 O", {}},
        // A "$" opening a pair marks hex; elsewhere it reads as 5.
        {"1 $F0$$S00000000000000 0", {5, 7}},
        // Only the first 20 characters are read.
        {"1 0000000000000000000OO 0", {21}},
        {"1 ab\x80\xA3 0", {4, 5}},
        {"1", {}},
        {"1  OO", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataLookAlikes(c.line), c.offsets) << c.line;
}

} // namespace
