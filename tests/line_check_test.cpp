/*
 * Passes single listing lines to checkLine() and compares the verdict: message, colour, mark
 * length, decoded bytes and rewritten text. A good line is a number, twenty hex digits and the sum
 * of the ten bytes. The first CheckOptions flag turns on the line-number check, the second the
 * autocorrection.
 */
#include "line_check.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// What 3E0232FE5C21005C3600 decodes to; the bytes add up to 639.
const std::array<uint8_t, 10> kGoodBytes = {62, 2, 50, 254, 92, 33, 0, 92, 54, 0};

struct VerdictCase {
    const char* what;
    std::string text;
    int index;
    CheckOptions options;
    std::string message;
    Colour colour;
    int markLength;
};

TEST(CheckLine, GivesTheFirstFailedCheckWithItsMark)
{
    const CheckOptions on{true, false};
    const CheckOptions off{false, false};
    const VerdictCase cases[] = {
        {"wrong number", "7 3E0232FE5C21005C3600 639", 4, on, "*** Wrong line number in line 5 ***", kCyan, 1},
        {"number ignored when off", "7 3E0232FE5C21005C3600 639", 4, off, "", kRed, 0},
        {"0012 marks two characters", "0012 3E0232FE5C21005C3600 639", 12, on, "*** Wrong line number in line 13 ***",
         kCyan, 2},
        {"length", "1 3E0232FE5C21005C360 639", 0, on, "Wrong Hex length in line 1", kRed, 25},
        {"characters", "1 3E0232FE5C21005C3x\th 639", 0, on, "3 wrong char(s) in line 1", kRed, 26},
        {"checksum", "1 3E0232FE5C21005C3600 640", 0, on, "Bad Data or checksum in line 1 (is:639, should be: 640)",
         kRed, 26},
        {"no checksum", "1 3E0232FE5C21005C3600", 0, on, "--- Check the checksum in line 1 ---", kYellow, 22},
        {"past the code buffer", "6554 3E0232FE5C21005C3600 639", 6553, on,
         "Too many lines: line 6554 does not fit into the 65536-byte code buffer", kRed, 29},
        {"bad line past the code buffer keeps its own fault", "6554 3E0232FE5C21005C360 639", 6553, on,
         "Wrong Hex length in line 6554", kRed, 28},
    };
    for (const VerdictCase& c : cases) {
        const LineVerdict v = checkLine(c.text, c.index, c.options);
        EXPECT_EQ(v.message, c.message) << c.what;
        EXPECT_EQ(v.good(), c.message.empty()) << c.what;
        // A good line has nothing to mark, so the colour and length in its row are not compared.
        if (!v.good()) {
            EXPECT_EQ(v.colour, c.colour) << c.what;
            EXPECT_EQ(v.markLength, c.markLength) << c.what;
        }
        // The flag follows the reported fault, not the index: the bad line at index 6553 leaves it
        // false.
        EXPECT_EQ(v.pastCodeBuffer, c.message.starts_with("Too many lines")) << c.what;
    }
}

TEST(CheckLine, GoodLinesCarryTheirBytes)
{
    // O and l in the data read as 0 and 1 even without autocorrection, and words after the
    // checksum are ignored.
    for (const std::string text : {"1 3E0232FE5C21005C3600 639", "1 3EO232FE5C2lOO5C36OO 639",
                                   "1 3E0232FE5C21005C3600 639 ok", "6553 3E0232FE5C21005C3600 639"}) {
        const int index = text.starts_with("6553") ? 6552 : 0;
        const LineVerdict v = checkLine(text, index, CheckOptions{});
        EXPECT_TRUE(v.good()) << text << ": " << v.message;
        EXPECT_EQ(v.bytes, kGoodBytes) << text;
        EXPECT_EQ(v.corrected, 0) << text;
        EXPECT_TRUE(v.correctedText.empty()) << text;
    }
}

TEST(CheckLine, AutocorrectionGivesTheRewrittenLineAndChecksIt)
{
    const CheckOptions correct{true, true};
    const LineVerdict v = checkLine("1 3EO232FE5C2lOO5C36OO 639 note", 0, correct);
    // Five O and one l are replaced, and the word after the checksum is dropped.
    EXPECT_EQ(v.corrected, 6);
    EXPECT_EQ(v.correctedText, "1 3E0232FE5C21005C3600 639");
    EXPECT_TRUE(v.good());
    EXPECT_EQ(v.bytes, kGoodBytes);

    // The checks read the rewritten line: the mark covers its length, not the text's.
    const LineVerdict bad = checkLine("1 3EO232FE5C21005C3600 640 note", 0, correct);
    EXPECT_EQ(bad.correctedText, "1 3E0232FE5C21005C3600 640");
    EXPECT_EQ(bad.message, "Bad Data or checksum in line 1 (is:639, should be: 640)");
    EXPECT_EQ(bad.markLength, 26);

    const LineVerdict off = checkLine("1 3Ei232FE5C21005C3600 639", 0, CheckOptions{true, false});
    EXPECT_EQ(off.corrected, 0);
    EXPECT_TRUE(off.correctedText.empty());
    EXPECT_EQ(off.message, "1 wrong char(s) in line 1");
}

} // namespace
