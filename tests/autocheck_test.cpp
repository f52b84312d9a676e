/*
 * Runs runAutocheck against a fake view and checks what a pass over a listing leaves behind:
 * decoded bytes in codeBuffer, their count in codeLength, and the marks, status texts and
 * image-command switch the view records. Those two globals and autocorrectOn are shared state, so
 * the fixture resets them before each test and the table-driven tests reset them again for each
 * case. A listing line holds a number, twenty hex digits for ten bytes, and the decimal sum of
 * those bytes. The pass takes lines in order and ends at the first bad one, keeping the bytes of
 * the lines before it.
 */
#include "autocheck.h"
#include "code_buffer.h"
#include "support/fake_listing_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

const std::string kGoodData = "3E0232FE5C21005C3600"; // sums to 639
// The bytes kGoodData spells out (3E is 62, FE is 254). The two must change together, along with
// the 639 written into the tests below.
const uint8_t kGoodBytes[10] = {62, 2, 50, 254, 92, 33, 0, 92, 54, 0};

// A correct listing line numbered n whose ten bytes are all equal to fill.
std::string lineOf(int n, uint8_t fill)
{
    std::string data;
    // Two hex digits and the terminating null.
    char pair[3];
    for (int k = 0; k < 10; ++k) {
        std::snprintf(pair, sizeof pair, "%02X", fill);
        data += pair;
    }
    // The product is computed as int, so the sum does not wrap at 256: a fill of 255 gives 2550.
    return std::to_string(n) + " " + data + " " + std::to_string(10 * fill);
}

std::vector<std::string> goodListing(int count)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n)
        lines.push_back(lineOf(n, static_cast<uint8_t>(n)));
    return lines;
}

class Autocheck : public ::testing::Test {
protected:
    // GoogleTest calls this once per test, not once per loop pass, so the tests that loop over
    // cases call it themselves.
    void SetUp() override
    {
        codeBuffer.fill(0);
        codeLength = 0;
        autocorrectOn = false;
    }
    // The flag is global and outlives the test; left on, it would change passes run by other tests
    // in the same program.
    void TearDown() override { autocorrectOn = false; }
};

TEST_F(Autocheck, GoodLineFillsBufferAndEnablesImages)
{
    FakeListingView view({"1 " + kGoodData + " 639"});
    runAutocheck(view);

    EXPECT_EQ(codeLength, 10);
    EXPECT_TRUE(std::equal(kGoodBytes, kGoodBytes + 10, codeBuffer.begin()));
    ASSERT_EQ(view.infos.size(), 1u);
    EXPECT_EQ(view.infos[0], "Message|All Data looks okay, you can now save it as TAP/TZX\nFile size: 10 bytes");
    EXPECT_EQ(view.status(), "");
    EXPECT_TRUE(view.marks.empty());
    // One entry, so the image commands are switched once in the pass, at its outcome.
    EXPECT_EQ(view.imageCommands, std::vector<bool>{true});
}

TEST_F(Autocheck, EmptyEditorStillExaminesLineZero)
{
    FakeListingView on;
    runAutocheck(on);
    EXPECT_EQ(on.status(), "*** Wrong line number in line 1 ***");
    ASSERT_EQ(on.marks.size(), 1u);
    // One character is marked although the line is empty: the expected count fits the number as
    // read, 0, written out in decimal.
    EXPECT_EQ(on.marks[0].count, 1);
    EXPECT_EQ(on.marks[0].colour, kCyan);
    EXPECT_EQ(on.imageCommands, std::vector<bool>{false});

    FakeListingView off;
    off.checkBox = false;
    runAutocheck(off);
    EXPECT_EQ(off.status(), "Wrong Hex length in line 1");
    ASSERT_EQ(off.marks.size(), 1u);
    // This mark spans the whole line, which here has no characters.
    EXPECT_EQ(off.marks[0].count, 0);
    EXPECT_EQ(off.marks[0].colour, kRed);
    EXPECT_TRUE(off.infos.empty());
}

TEST_F(Autocheck, StopsAtFirstBadLineAndKeepsEarlierBytes)
{
    std::vector<std::string> lines = goodListing(2);
    // Only four data characters instead of twenty, so the length check fails before the checksum,
    // which would be right (1 + 2 = 3).
    lines.push_back("3 0102 3");
    lines.push_back("4 nonsense");
    FakeListingView view(lines);
    runAutocheck(view);

    EXPECT_EQ(view.status(), "Wrong Hex length in line 3");
    EXPECT_EQ(codeLength, 20);
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(codeBuffer[p], 1);
        EXPECT_EQ(codeBuffer[10 + p], 2);
    }
    EXPECT_EQ(codeBuffer[20], 0);
    EXPECT_EQ(std::count(view.linesRead.begin(), view.linesRead.end(), 3), 0) << "line 4 was read";
    EXPECT_EQ(view.imageCommands, std::vector<bool>{false});
}

TEST_F(Autocheck, StopsAtARecognisedLineInDoubtOrWithTextAfterItsChecksum)
{
    std::vector<std::string> lines = goodListing(3);
    lines[1] += " A9 86";
    for (const LineNote note : {LineNote{true, false}, LineNote{false, true}}) {
        FakeListingView view(lines);
        view.notes = {{}, note, {}};
        runAutocheck(view);
        EXPECT_EQ(view.status(),
                  note.inDoubt ? "Doubtful reading in line 2: compare with the page"
                               : "Text after the checksum in line 2: compare with the page");
        EXPECT_EQ(codeLength, 10);
        ASSERT_EQ(view.marks.size(), 1u);
        EXPECT_EQ(view.marks[0].colour, kOrange);
    }
    // A typed line's text after the third field is not read.
    FakeListingView typed(lines);
    runAutocheck(typed);
    EXPECT_EQ(codeLength, 30);
}

// A listing whose first fault is known. Lines before markLine must be good, because the test
// expects ten decoded bytes for each of them.
struct BadLineCase {
    const char* what;
    std::vector<std::string> lines;
    bool checkBox;
    std::string status;
    // Zero-based, while the line number in status counts from 1.
    int markLine;
    int markCount; // -1: the whole bad line
    Colour colour;
};

// The checks run in the order line number, data length, characters, checksum, and only the first
// failure is reported. "2 xx 1" in first place is therefore a wrong number, not a wrong length.
TEST_F(Autocheck, ReportsTheFirstFailedCheck)
{
    std::vector<std::string> fourGood = goodListing(4);
    std::vector<std::string> seventhInFifth = fourGood;
    seventhInFifth.push_back("7 " + kGoodData + " 639");
    std::vector<std::string> twelveGood = goodListing(12);
    twelveGood.push_back("0012 " + kGoodData + " 639");

    // For a wrong number the count is the length of the value as read, not of the typed field:
    // 0012 is read as 12 and marks 2 characters, -5 marks 2, an empty line reads as 0 and marks 1.
    // Fields end at a single space, so two spaces after the number make the data field empty. A
    // checksum that is missing or has no digits gets the yellow message rather than a comparison
    // with 0.
    const BadLineCase cases[] = {
        {"7 in fifth place", seventhInFifth, true, "*** Wrong line number in line 5 ***", 4, 1, kCyan},
        {"0012 in thirteenth place", twelveGood, true, "*** Wrong line number in line 13 ***", 12, 2, kCyan},
        {"negative line number",
         {"-5 " + kGoodData + " 639"},
         true,
         "*** Wrong line number in line 1 ***",
         0,
         2,
         kCyan},
        {"wrong number hides wrong data", {"2 xx 1"}, true, "*** Wrong line number in line 1 ***", 0, 1, kCyan},
        {"19 characters", {"1 3E0232FE5C21005C360 639"}, true, "Wrong Hex length in line 1", 0, -1, kRed},
        {"21 characters", {"1 3E0232FE5C21005C36000 639"}, true, "Wrong Hex length in line 1", 0, -1, kRed},
        {"empty data field", {"1  3E0232FE5C21005C3600 639"}, true, "Wrong Hex length in line 1", 0, -1, kRed},
        {"x, tab and h", {"1 3E0232FE5C21005C3x\th 639"}, true, "3 wrong char(s) in line 1", 0, -1, kRed},
        {"checksum 640",
         {"1 " + kGoodData + " 640"},
         true,
         "Bad Data or checksum in line 1 (is:639, should be: 640)",
         0,
         -1,
         kRed},
        {"checksum -639",
         {"1 " + kGoodData + " -639"},
         true,
         "Bad Data or checksum in line 1 (is:639, should be: -639)",
         0,
         -1,
         kRed},
        {"no checksum", {"1 " + kGoodData}, true, "--- Check the checksum in line 1 ---", 0, -1, kYellow},
        {"checksum without digits",
         {"1 " + kGoodData + " abc"},
         true,
         "--- Check the checksum in line 1 ---",
         0,
         -1,
         kYellow},
        {"trailing line break",
         {"1 " + kGoodData + " 639", ""},
         true,
         "*** Wrong line number in line 2 ***",
         1,
         1,
         kCyan},
        {"look-alike h read but not allowed",
         {"1 3E0232FE5C21005C36h0 639"},
         false,
         "1 wrong char(s) in line 1",
         0,
         -1,
         kRed},
    };
    for (const BadLineCase& c : cases) {
        SetUp();
        FakeListingView view(c.lines);
        view.checkBox = c.checkBox;
        runAutocheck(view);
        EXPECT_EQ(view.status(), c.status) << c.what;
        ASSERT_EQ(view.marks.size(), 1u) << c.what;
        // Length of the bad line as typed, used where the case gives -1 as its count.
        const int whole = static_cast<int>(c.lines[static_cast<std::size_t>(c.markLine)].size());
        EXPECT_EQ(view.marks[0].line, c.markLine) << c.what;
        EXPECT_EQ(view.marks[0].count, c.markCount < 0 ? whole : c.markCount) << c.what;
        EXPECT_EQ(view.marks[0].colour, c.colour) << c.what;
        // Ten bytes for each good line before the bad one: a fault at index 4 leaves 40.
        EXPECT_EQ(codeLength, 10 * c.markLine) << c.what;
        EXPECT_TRUE(view.infos.empty()) << c.what;
        EXPECT_EQ(view.imageCommands, std::vector<bool>{false}) << c.what;
    }
}

struct PassingCase {
    const char* what;
    std::vector<std::string> lines;
    bool checkBox;
    std::vector<uint8_t> bytes;
};

// Listings that differ from the plain form but must pass, each with the exact bytes expected.
TEST_F(Autocheck, AcceptsListingsThatAreRight)
{
    const std::vector<uint8_t> good(kGoodBytes, kGoodBytes + 10);
    std::vector<uint8_t> twelfth;
    std::vector<std::string> twelve = goodListing(11);
    for (int n = 1; n <= 11; ++n)
        twelfth.insert(twelfth.end(), 10, static_cast<uint8_t>(n));
    // Leading zeros do not make the number octal: 0012 counts as 12 and fits the twelfth place.
    twelve.push_back("0012 " + kGoodData + " 639");
    twelfth.insert(twelfth.end(), good.begin(), good.end());

    // The literals are split after \x80 and \xA3 because a hex escape takes in all hex digits that
    // follow it. The all-zero line passes without a checksum since a missing one reads as 0, which
    // equals its sum.
    const PassingCase cases[] = {
        {"numbered 10, 20, 30 with the check box off",
         {"10 01010101010101010101 10", "20 02020202020202020202 20", "30 03030303030303030303 30"},
         false,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"look-alikes", {"1 3EO232FE5C2lOO5C36OO 639"}, true, good},
        {"euro and pound for E",
         {"1 3\x80"
          "0232FE5C21005C3600 639",
          "2 3\xA3"
          "0232FE5C21005C3600 639"},
         true,
         {62, 2, 50, 254, 92, 33, 0, 92, 54, 0, 62, 2, 50, 254, 92, 33, 0, 92, 54, 0}},
        {"all zero bytes without checksum", {"1 00000000000000000000"}, true, std::vector<uint8_t>(10, 0)},
        {"0012 in twelfth place", twelve, true, twelfth},
        {"words after the checksum", {"1 " + kGoodData + " 639 ok"}, true, good},
    };
    for (const PassingCase& c : cases) {
        SetUp();
        // A non-zero filler proves that expected zeros were really written and shows whether the
        // byte after the last one was touched.
        codeBuffer.fill(0xEE);
        FakeListingView view(c.lines);
        view.checkBox = c.checkBox;
        runAutocheck(view);
        EXPECT_EQ(view.status(), "") << c.what;
        EXPECT_TRUE(view.marks.empty()) << c.what;
        EXPECT_EQ(codeLength, static_cast<int32_t>(c.bytes.size())) << c.what;
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), codeBuffer.begin())) << c.what;
        EXPECT_EQ(codeBuffer[c.bytes.size()], 0xEE) << c.what << ": bytes past the listing were touched";
        EXPECT_EQ(view.imageCommands, std::vector<bool>{true}) << c.what;
    }
}

// A second pass over the same view starts counting at 0 again but does not wipe the buffer, so
// bytes beyond the new codeLength survive from the first pass.
TEST_F(Autocheck, LaterRunKeepsBufferPastCodeLengthAndClearsMarks)
{
    FakeListingView view(goodListing(3));
    runAutocheck(view);
    ASSERT_EQ(codeLength, 30);

    view.lines[1] = "2 02020202020202020202 21";
    runAutocheck(view);
    // One clearing of the marks for each of the two runs.
    EXPECT_EQ(view.clears, 2);
    EXPECT_EQ(view.statusHistory[view.statusHistory.size() - 2], "") << "status cleared when the run begins";
    EXPECT_EQ(view.status(), "Bad Data or checksum in line 2 (is:20, should be: 21)");
    EXPECT_EQ(codeLength, 10);
    for (int p = 10; p < 20; ++p)
        EXPECT_EQ(codeBuffer[p], 2);
    for (int p = 20; p < 30; ++p)
        EXPECT_EQ(codeBuffer[p], 3);
}

TEST_F(Autocheck, BufferHoldsAtMost6553Lines)
{
    FakeListingView full(goodListing(6553));
    runAutocheck(full);
    EXPECT_EQ(codeLength, 65530);
    EXPECT_EQ(full.status(), "");
    // 6553 modulo 256, which is 153.
    EXPECT_EQ(codeBuffer[65529], static_cast<uint8_t>(6553));

    std::vector<std::string> lines = goodListing(6555);
    FakeListingView over(lines);
    runAutocheck(over);
    EXPECT_EQ(over.status(), "Too many lines: line 6554 does not fit into the 65536-byte code buffer");
    ASSERT_EQ(over.marks.size(), 1u);
    EXPECT_EQ(over.marks[0].line, 6553);
    EXPECT_EQ(over.marks[0].count, static_cast<int>(lines[6553].size()));
    EXPECT_EQ(over.marks[0].colour, kRed);
    EXPECT_EQ(codeLength, 65530);
    EXPECT_EQ(std::count(codeBuffer.begin() + 65530, codeBuffer.end(), 0), 6);
    EXPECT_EQ(std::count(over.linesRead.begin(), over.linesRead.end(), 6554), 0);
    EXPECT_EQ(over.imageCommands, std::vector<bool>{false});
}

TEST_F(Autocheck, AutocorrectionRewritesTheLineWhenOn)
{
    autocorrectOn = true;
    FakeListingView view({"1 3EO232FE5C2lOO5C36OO 639 note", "2 " + kGoodData + " 639"});
    runAutocheck(view);

    EXPECT_EQ(view.lines[0], "1 3E0232FE5C21005C3600 639");
    EXPECT_EQ(view.replaced, std::vector<int>{0});
    EXPECT_EQ(view.status(), "Autocorrected 6 bad characters") << "a successful pass keeps the text";
    EXPECT_EQ(codeLength, 20);
    EXPECT_TRUE(std::equal(kGoodBytes, kGoodBytes + 10, codeBuffer.begin()));
    EXPECT_TRUE(std::equal(kGoodBytes, kGoodBytes + 10, codeBuffer.begin() + 10));
}

// The data field has 21 characters: 17 are corrected, three E stand as they are, and the last o
// lies past the twentieth and is kept. The length check then sees all 21 and fails.
TEST_F(Autocheck, AutocorrectionTableAndItsLimits)
{
    autocorrectOn = true;
    // i is replaced although it is no allowed character; the 21st character stays.
    FakeListingView corrected({"1 iIlLZzSsGTgqHRoO\x80"
                               "EEEo 0"});
    runAutocheck(corrected);
    EXPECT_EQ(corrected.lines[0], "1 111122556799AA00EEEEo 0");
    // Entry 0 is the empty text set when the run begins.
    EXPECT_EQ(corrected.statusHistory[1], "Autocorrected 17 bad characters");
    EXPECT_EQ(corrected.status(), "Wrong Hex length in line 1");

    // Characters the look-alike table reads as they stand are left alone.
    FakeListingView kept({"1 PQr!$&/?\xA3"
                          "00000000000 1"});
    runAutocheck(kept);
    EXPECT_TRUE(kept.replaced.empty());
    EXPECT_EQ(kept.lines[0],
              "1 PQr!$&/?\xA3"
              "00000000000 1");
}

// Correction comes before the checks, so the line stays rewritten even when its checksum then
// proves wrong, and the fault's message takes the place of the correction's.
TEST_F(Autocheck, BadLineMessageReplacesAutocorrectionText)
{
    autocorrectOn = true;
    FakeListingView view({"1 3EO232FE5C21005C3600 640"});
    runAutocheck(view);
    EXPECT_EQ(view.statusHistory,
              (std::vector<std::string>{"", "Autocorrected 1 bad characters",
                                        "Bad Data or checksum in line 1 (is:639, should be: 640)"}));
    EXPECT_EQ(view.lines[0], "1 3E0232FE5C21005C3600 640");
}

// With autocorrection off, i is a wrong character, whereas l and O are still read as 1 and 0.
TEST_F(Autocheck, AutocorrectionOffLeavesLinesAlone)
{
    FakeListingView view({"1 3Ei232FE5C21005C3600 639"});
    runAutocheck(view);
    EXPECT_TRUE(view.replaced.empty());
    EXPECT_EQ(view.lines[0], "1 3Ei232FE5C21005C3600 639");
    EXPECT_EQ(view.status(), "1 wrong char(s) in line 1");
}

} // namespace
