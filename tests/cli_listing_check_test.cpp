/*
 * Checks that checkListing, which works on its own result, agrees with runAutocheck, which works
 * on the global code buffer and a view. windowPass and checkerPass bring both to one form,
 * Outcome, so that the parameterised test can compare them field by field. The remaining tests
 * cover what only the checker offers: going on after a bad line, counting corrections, and the
 * limit on lines in both modes.
 */
#include "autocheck.h"
#include "cli_run.h"
#include "code_buffer.h"
#include "listing_check.h"
#include "support/fake_listing_view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string kLookAlikeLine = "1 3EO232FE5C2lOO5C36OO 639"; // six characters to correct

// Puts the line number in front of each text, counting from 1; the vector is taken by value, so
// the caller's stays as it was.
std::vector<std::string> numbered(std::vector<std::string> lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k] = std::to_string(k + 1) + " " + lines[k];
    return lines;
}

struct WindowCase {
    std::vector<std::string> lines;
    bool lineNumberCheck;
    bool autocorrect;
};

// What the window's pass leaves: the code length, the buffer, the status, the mark and the lines.
struct Outcome {
    int32_t length;
    std::vector<uint8_t> buffer;
    std::string status;
    // Zero-based, or -1 when nothing is marked.
    int markLine;
    int markLength;
    Colour colour;
    std::vector<std::string> lines;
};

// Shorthand for the settings these tests vary; the last three members keep their empty values.
ListingOptions options(bool lineNumberCheck, bool autocorrect, bool all, FixMode fix = FixMode::None)
{
    return {{lineNumberCheck, autocorrect}, all, fix, {}, {}, {}};
}

Outcome windowPass(const WindowCase& c)
{
    // A filler other than 0 shows which bytes the pass wrote, decoded zeros included. first100
    // uses the same value, so the two buffers can be compared.
    codeBuffer.fill(0xEE);
    FakeListingView view(c.lines);
    view.checkBox = c.lineNumberCheck;
    autocorrectOn = c.autocorrect;
    runAutocheck(view);
    // Switched off again because the flag is global and checkerPass expects to find it off.
    autocorrectOn = false;
    const Mark mark = view.marks.empty() ? Mark{-1, 0, kBlack} : view.marks.back();
    return {codeLength,    {codeBuffer.begin(), codeBuffer.begin() + 100},
            view.status(), mark.line,
            mark.count,    mark.colour,
            view.lines};
}

// The checker's bytes laid over a buffer of 0xEE, as the window's pass lays them over the code buffer.
std::vector<uint8_t> first100(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> buffer(100, 0xEE);
    // At most 100 bytes are copied, so a longer result does not run past the end; a shorter one
    // leaves 0xEE behind it.
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 100), buffer.begin());
    return buffer;
}

Outcome checkerPass(const WindowCase& c, ListingResult& result)
{
    // Recognisable values in the window's globals, checked after the call to show that the checker
    // did not write to them.
    codeBuffer.fill(0x5A);
    codeLength = 1234;
    // The views point into the strings of c, which must live as long as they are used here and in
    // checkedLines.
    const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
    result = checkListing(lines, options(c.lineNumberCheck, c.autocorrect, false));
    EXPECT_FALSE(autocorrectOn);
    EXPECT_EQ(codeLength, 1234) << "the checker leaves the window's code length alone";
    EXPECT_EQ(std::count(codeBuffer.begin(), codeBuffer.end(), 0x5A), kCodeBufferSize)
        << "the checker leaves the window's code buffer alone";
    Outcome o{result.codeLength, first100(result.bytes), "", -1, 0, kBlack, checkedLines(lines, result)};
    if (!result.passed()) {
        const LineFault& f = result.faults.back();
        o.status = f.message;
        // Faults count lines from 1, the window's marks from 0.
        o.markLine = f.line - 1;
        o.markLength = f.markLength;
        o.colour = f.colour;
    }
    return o;
}

class SameAsTheWindow : public ::testing::TestWithParam<WindowCase> {};

// The window's pass must be copied into its Outcome before the checker's runs, as both refill the
// same global buffer.
TEST_P(SameAsTheWindow, WithoutAllTheCheckerFindsWhatTheWindowShows)
{
    const Outcome window = windowPass(GetParam());
    ListingResult result;
    const Outcome checker = checkerPass(GetParam(), result);

    EXPECT_LE(result.faults.size(), 1u);
    // The count covers the whole listing, even when the pass stopped at an early line.
    EXPECT_EQ(result.lineCount, static_cast<int>(GetParam().lines.size()));
    EXPECT_EQ(checker.length, window.length);
    EXPECT_EQ(checker.buffer, window.buffer);
    EXPECT_EQ(checker.lines, window.lines);
    EXPECT_EQ(checker.markLine, window.markLine);
    if (result.passed())
        return; // the window keeps an autocorrection's status after a good pass
    EXPECT_EQ(checker.status, window.status);
    EXPECT_EQ(checker.markLength, window.markLength);
    EXPECT_EQ(checker.colour, window.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameAsTheWindow,
    ::testing::Values(
        WindowCase{{goodLine(1, 0)}, true, false}, WindowCase{{}, true, false}, WindowCase{{}, false, false},
        WindowCase{{goodLine(1, 0), goodLine(2, 10), goodLine(3, 20)}, true, false},
        WindowCase{{goodLine(1, 0), goodLine(2, 10), "3 3E0232FE5C21005C360 639", goodLine(4, 1)}, true, false},
        WindowCase{{goodLine(1, 0), goodLine(7, 10)}, true, false},
        WindowCase{{goodLine(10, 0), goodLine(20, 10)}, false, false},
        WindowCase{numbered({"3E0232FE5C21005C3600 640"}), true, false},
        WindowCase{numbered({"3E0232FE5C21005C3600"}), true, false},
        WindowCase{numbered({"3x0232FE5C21005C36h\t 639"}), true, false}, WindowCase{{kLookAlikeLine}, true, false},
        WindowCase{{kLookAlikeLine, "2 3EO232FE5C2lOO5C36OO 638"}, true, true},
        WindowCase{{kLookAlikeLine, "2 TTOOOOOOOOOOOOOOOOOO 238"}, true, true}));

TEST(CheckListing, AllGoesOnAndKeepsEachLineAtItsPosition)
{
    const ListingResult result = checkListing(std::vector<std::string>{goodLine(1, 0), "2 3E0232FE5C21005C360 639",
                                                                       goodLine(3, 30), "4 3E0232FE5C21005C3600 640",
                                                                       goodLine(5, 50)},
                                              options(true, false, true));

    ASSERT_EQ(result.faults.size(), 2u);
    EXPECT_EQ(result.faults[0].line, 2);
    EXPECT_EQ(result.faults[0].message, "Wrong Hex length in line 2");
    EXPECT_EQ(result.faults[1].line, 4);
    EXPECT_EQ(result.faults[1].message, "Bad Data or checksum in line 4 (is:639, should be: 640)");
    EXPECT_EQ(result.codeLength, 30);
    ASSERT_EQ(result.bytes.size(), 50u);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(result.bytes[k], k);
        EXPECT_EQ(result.bytes[10 + k], 0) << "a bad line's bytes are not decoded";
        EXPECT_EQ(result.bytes[20 + k], 30 + k);
        EXPECT_EQ(result.bytes[30 + k], 0);
        EXPECT_EQ(result.bytes[40 + k], 50 + k);
    }
}

TEST(CheckListing, AutocorrectionsAreCountedOverEveryCheckedLine)
{
    const std::vector<std::string> listing = {kLookAlikeLine, "2 3E0232FE5C21005C36 639", "3 3EO232FE5C2lOO5C36OO 639"};
    const std::vector<std::string_view> lines(listing.begin(), listing.end());
    const ListingResult all = checkListing(lines, options(true, true, true));
    EXPECT_EQ(all.autocorrected, 12);
    const std::vector<std::string> corrected = checkedLines(lines, all);
    EXPECT_EQ(corrected,
              (std::vector<std::string>{"1 3E0232FE5C21005C3600 639", listing[1], "3 3E0232FE5C21005C3600 639"}));

    const ListingResult stopped = checkListing(lines, options(true, true, false));
    EXPECT_EQ(stopped.autocorrected, 6);
    EXPECT_EQ(checkedLines(lines, stopped)[2], listing[2]) << "lines after the bad one are not looked at";

    const ListingResult off = checkListing(lines, options(true, false, false));
    EXPECT_EQ(off.autocorrected, 0);
    // Look-alikes are still read with autocorrection off, but no line is rewritten.
    EXPECT_TRUE(off.rewritten.empty());
}

// The limit ends the pass even when all is set. Otherwise the malformed line after the guard would
// add another fault.
TEST(CheckListing, AFullCodeBufferEndsThePassInBothModes)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= kMaxListingLines + 1; ++n)
        lines.push_back(goodLine(n, n));
    lines.push_back("bad line after the guard");
    const std::string tooMany = "Too many lines: line 6554 does not fit into the 65536-byte code buffer";

    for (const bool all : {false, true}) {
        std::vector<std::string> listing = lines;
        if (all)
            listing[1] = "2 3E0232FE5C21005C3600";
        const ListingResult result = checkListing(listing, options(true, false, all));
        ASSERT_FALSE(result.faults.empty());
        EXPECT_EQ(result.faults.back().line, kMaxListingLines + 1);
        EXPECT_EQ(result.faults.back().message, tooMany);
        EXPECT_EQ(result.faults.size(), all ? 2u : 1u);
        EXPECT_EQ(result.codeLength, all ? 65520 : 65530);
    }
}

} // namespace
