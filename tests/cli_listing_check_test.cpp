#include "autocheck.h"
#include "cli_run.h"
#include "code_buffer.h"
#include "listing_check.h"
#include "memory_listing_view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string kLookAlikeLine = "1 3EO232FE5C2lOO5C36OO 639"; // six characters to correct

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
    int markLine;
    int markLength;
    Colour colour;
    std::vector<std::string> lines;
};

Outcome windowPass(const WindowCase& c)
{
    codeBuffer.fill(0xEE);
    MemoryListingView view(c.lines, c.lineNumberCheck);
    autocorrectOn = c.autocorrect;
    runAutocheck(view);
    autocorrectOn = false;
    return {codeLength, {codeBuffer.begin(), codeBuffer.begin() + 100}, view.status, view.markLine,
            view.markLength, view.markColour, view.lines};
}

Outcome checkerPass(const WindowCase& c, ListingResult& result)
{
    codeBuffer.fill(0xEE);
    MemoryListingView view(c.lines, c.lineNumberCheck);
    result = checkListing(view, c.autocorrect, false);
    EXPECT_FALSE(autocorrectOn);
    Outcome o{result.codeLength, {codeBuffer.begin(), codeBuffer.begin() + 100}, "", -1, 0, kBlack, view.lines};
    if (!result.passed()) {
        const LineFault& f = result.faults.back();
        o.status = f.message;
        o.markLine = f.line - 1;
        o.markLength = f.markLength;
        o.colour = f.colour;
    }
    return o;
}

class SameAsTheWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SameAsTheWindow, WithoutAllTheCheckerFindsWhatTheWindowShows)
{
    const Outcome window = windowPass(GetParam());
    ListingResult result;
    const Outcome checker = checkerPass(GetParam(), result);

    EXPECT_LE(result.faults.size(), 1u);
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
        WindowCase{{goodLine(1, 0)}, true, false},
        WindowCase{{}, true, false},
        WindowCase{{}, false, false},
        WindowCase{{goodLine(1, 0), goodLine(2, 10), goodLine(3, 20)}, true, false},
        WindowCase{{goodLine(1, 0), goodLine(2, 10), "3 3E0232FE5C21005C360 639", goodLine(4, 1)}, true, false},
        WindowCase{{goodLine(1, 0), goodLine(7, 10)}, true, false},
        WindowCase{{goodLine(10, 0), goodLine(20, 10)}, false, false},
        WindowCase{numbered({"3E0232FE5C21005C3600 640"}), true, false},
        WindowCase{numbered({"3E0232FE5C21005C3600"}), true, false},
        WindowCase{numbered({"3x0232FE5C21005C36h\t 639"}), true, false},
        WindowCase{{kLookAlikeLine}, true, false},
        WindowCase{{kLookAlikeLine, "2 3EO232FE5C2lOO5C36OO 638"}, true, true},
        WindowCase{{kLookAlikeLine, "2 TTOOOOOOOOOOOOOOOOOO 238"}, true, true}));

class CheckListing : public ::testing::Test {
protected:
    void SetUp() override { codeBuffer.fill(0xEE); }
};

TEST_F(CheckListing, AllGoesOnAndKeepsEachLineAtItsPosition)
{
    MemoryListingView view({goodLine(1, 0), "2 3E0232FE5C21005C360 639", goodLine(3, 30),
                            "4 3E0232FE5C21005C3600 640", goodLine(5, 50)},
                           true);
    const ListingResult result = checkListing(view, false, true);

    ASSERT_EQ(result.faults.size(), 2u);
    EXPECT_EQ(result.faults[0].line, 2);
    EXPECT_EQ(result.faults[0].message, "Wrong Hex length in line 2");
    EXPECT_EQ(result.faults[1].line, 4);
    EXPECT_EQ(result.faults[1].message, "Bad Data or checksum in line 4 (is:639, should be: 640)");
    EXPECT_EQ(result.codeLength, 30);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(codeBuffer[k], k);
        EXPECT_EQ(codeBuffer[10 + k], 0xEE) << "a bad line's bytes are not decoded";
        EXPECT_EQ(codeBuffer[20 + k], 30 + k);
        EXPECT_EQ(codeBuffer[30 + k], 0xEE);
        EXPECT_EQ(codeBuffer[40 + k], 50 + k);
    }
}

TEST_F(CheckListing, AutocorrectionsAreCountedOverEveryCheckedLine)
{
    MemoryListingView view({kLookAlikeLine, "2 3E0232FE5C21005C36 639", "3 3EO232FE5C2lOO5C36OO 639"}, true);
    const ListingResult all = checkListing(view, true, true);
    EXPECT_EQ(all.autocorrected, 12);
    EXPECT_EQ(view.lines[0], "1 3E0232FE5C21005C3600 639");
    EXPECT_EQ(view.lines[2], "3 3E0232FE5C21005C3600 639");

    MemoryListingView firstOnly({kLookAlikeLine, "2 3E0232FE5C21005C36 639", "3 3EO232FE5C2lOO5C36OO 639"}, true);
    const ListingResult stopped = checkListing(firstOnly, true, false);
    EXPECT_EQ(stopped.autocorrected, 6);
    EXPECT_EQ(firstOnly.lines[2], "3 3EO232FE5C2lOO5C36OO 639") << "lines after the bad one are not looked at";

    MemoryListingView off({kLookAlikeLine}, true);
    EXPECT_EQ(checkListing(off, false, false).autocorrected, 0);
    EXPECT_EQ(off.lines[0], kLookAlikeLine);
}

TEST_F(CheckListing, AFullCodeBufferEndsThePassInBothModes)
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
        MemoryListingView view(listing, true);
        const ListingResult result = checkListing(view, false, all);
        ASSERT_FALSE(result.faults.empty());
        EXPECT_EQ(result.faults.back().line, kMaxListingLines + 1);
        EXPECT_EQ(result.faults.back().message, tooMany);
        EXPECT_EQ(result.faults.size(), all ? 2u : 1u);
        EXPECT_EQ(result.codeLength, all ? 65520 : 65530);
    }
}

} // namespace
