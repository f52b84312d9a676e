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

} // namespace
