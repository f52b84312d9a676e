/*
 * Checks how wrong line numbers are gathered into one fault when a listing lacks lines or has one
 * too many. Short listings are built as text, run through checkListing and then gatherLineGaps,
 * and the faults left are compared as "place: message" strings. A line's place, counted from 1, is
 * kept apart from the number printed on it, since a gap shows as a steady difference between the
 * two.
 */
#include "listing_gaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Line n of a listing whose every byte is n: its checksum is 10 n.
std::string line(int number, int value)
{
    // %X writes no leading zero, so values under 16 get one here: 5 gives "05", 51 gives "33". The
    // buffer holds two digits and the terminator, so value must stay within 0 to 255.
    const std::string pair = (value < 16 ? "0" : "") + [&] {
        char text[3];
        std::snprintf(text, sizeof text, "%X", value);
        return std::string(text);
    }();
    std::string data;
    for (int k = 0; k < 10; ++k)
        data += pair;
    return std::to_string(number) + " " + data + " " + std::to_string(10 * value);
}

// A listing of the numbers given, each line right for its own number.
std::vector<std::string> numbered(std::initializer_list<int> numbers)
{
    std::vector<std::string> lines;
    for (const int n : numbers)
        lines.push_back(line(n, n));
    return lines;
}

// The entries of doubtful go by place, not by printed number. The views point into lines, which is
// this function's own copy and outlives them.
std::vector<std::string> faultTexts(std::vector<std::string> lines, std::vector<bool> doubtful = {})
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    ListingOptions options;
    options.all = true;
    options.doubtful = std::move(doubtful);
    ListingResult result = checkListing(views, options);
    gatherLineGaps(views, options, result);
    std::vector<std::string> texts;
    for (const LineFault& f : result.faults)
        texts.push_back(std::to_string(f.line) + ": " + f.message);
    return texts;
}

TEST(LineGaps, ARunOfLinesOffAlikeIsOneFaultNamingTheGap)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> faults;
    };
    std::vector<std::string> badAfterGap = numbered({1, 2, 4, 5, 6});
    badAfterGap[3] = "5 05050505050505050505 51"; // its own bytes are wrong too
    std::vector<std::string> misreadInRun = numbered({1, 2, 4, 5, 6, 7});
    misreadInRun[3] = line(8, 5); // 5 read as 8
    const Case cases[] = {
        {"a line missing", numbered({1, 2, 4, 5, 6}), {"3: Line 3 missing: the lines after it stand one place early"}},
        {"three missing",
         numbered({1, 2, 6, 7}),
         {"3: Lines 3 to 5 missing: the lines after them stand 3 places early"}},
        {"a line twice",
         numbered({1, 2, 3, 3, 4, 5}),
         {"4: A line too many up to line 4: the lines from it on stand one place late"}},
        {"a listing that starts later",
         numbered({51, 52, 53}),
         {"1: The listing starts at line 51: lines 1 to 50 missing"}},
        {"line 1 missing", numbered({2, 3}), {"1: The listing starts at line 2: line 1 missing"}},
        {"a bad line after the gap keeps its own fault",
         badAfterGap,
         {"3: Line 3 missing: the lines after it stand one place early",
          "4: Bad Data or checksum in line 4 (is:50, should be: 51)"}},
        {"one misread number is no gap", numbered({1, 2, 7, 4}), {"3: *** Wrong line number in line 3 ***"}},
        {"a misread number inside a run",
         misreadInRun,
         {"3: Line 3 missing: the lines after it stand one place early", "4: *** Wrong line number in line 4 ***"}},
        {"two gaps",
         numbered({1, 3, 4, 6, 7}),
         {"2: Line 2 missing: the lines after it stand one place early",
          "4: Line 5 missing: the lines after it stand 2 places early"}},
        {"a gap, then a line too many puts them back",
         numbered({1, 3, 4, 4, 5}),
         {"2: Line 2 missing: the lines after it stand one place early"}},
        {"the last line alone off is a misread number",
         numbered({1, 2, 9}),
         {"3: *** Wrong line number in line 3 ***"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultTexts(c.lines), c.faults) << c.what;
}

TEST(LineGaps, ALineInDoubtAfterTheGapIsStillReported)
{
    const std::vector<std::string> faults = faultTexts(numbered({1, 3, 4}), {false, false, true});
    EXPECT_EQ(faults,
              (std::vector<std::string>{"2: Line 2 missing: the lines after it stand one place early",
                                        "3: Doubtful reading in line 3: compare with the page"}));
}

TEST(LineGaps, NothingChangesWithoutTheLineNumberCheck)
{
    std::vector<std::string> lines = numbered({1, 2, 4});
    ListingOptions options;
    options.all = true;
    options.line.lineNumberCheck = false;
    // Nineteen digits instead of twenty. The line is replaced before the views are taken, as they
    // would not follow the new text.
    lines[2] = "4 0404040404040404040 40";
    const std::vector<std::string_view> bad(lines.begin(), lines.end());
    ListingResult result = checkListing(bad, options);
    // A copy, because gatherLineGaps changes result in place.
    const std::vector<LineFault> before = result.faults;
    gatherLineGaps(bad, options, result);
    ASSERT_EQ(result.faults.size(), before.size());
    EXPECT_EQ(result.faults[0].message, "Wrong Hex length in line 3");
}

} // namespace
