/*
 * Checks two readers of numbers side by side on the same texts: one takes the number a text starts
 * with, or 0 if there is none, while the other gives a value only when the whole text is a number.
 */
#include "number_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One text read both ways: as a listing's field is, and as a value on the
// command line is.
struct NumberCase {
    std::string text;
    int32_t field;
    std::optional<int64_t> value;
};

TEST(NumberReading, OneGrammarReadLenientlyInFieldsAndWhollyInValues)
{
    const std::optional<int64_t> none;
    // A field keeps the low 32 bits: 4294967306 is 2^32 + 10 and reads as 10. A whole value keeps
    // its size, but the twenty nines stop at 2^40. The sign stands before the base mark, so "-$10"
    // is -16.
    const NumberCase cases[] = {
        {"639", 639, 639},
        {"0010", 10, 10},
        {"+10", 10, 10},
        {"-3", -3, -3},
        {"- 3", 0, none},
        {"\t12", 12, none},
        {"  \t 7", 7, none},
        {"$1F", 31, 31},
        {"$ff", 255, 255},
        {"%101", 5, 5},
        {"%102", 2, none},
        {"639x", 639, none},
        {"x12", 0, none},
        {"1E3", 1, none},
        {"$", 0, none},
        {"%", 0, none},
        {"-", 0, none},
        {"", 0, none},
        {"2147483648", -2147483648, 2147483648},
        {"4294967306", 10, 4294967306},
        {"99999999999999999999", 1661992959, int64_t{1} << 40},
        {"-$10", -16, -16},
        {"+-5", 0, none},
        {"$FFFFFFFF", -1, 4294967295},
        {"12 ", 12, none},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(readNumber(c.text), c.field) << "field \"" << c.text << "\"";
        EXPECT_EQ(readWholeNumber(c.text), c.value) << "value \"" << c.text << "\"";
    }
}

TEST(NumberReading, DigitsOfEachBase)
{
    EXPECT_EQ(digitValue('7', 10), 7);
    EXPECT_EQ(digitValue('a', 16), 10);
    EXPECT_EQ(digitValue('F', 16), 15);
    EXPECT_EQ(digitValue('2', 2), -1);
    EXPECT_EQ(digitValue('A', 10), -1);
    EXPECT_EQ(digitValue('G', 16), -1);
}

} // namespace
