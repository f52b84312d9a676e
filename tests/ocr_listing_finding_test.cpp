/*
 * Checks how hex listing lines, each a number, a field of ten byte pairs and a checksum, are told
 * from the rest of a page. The tests start with matchListingLines on single strings, then give
 * findListing whole pages of synthetic lines whose symbol boxes carry the layout, and end with
 * usualListingText on a second reading. Positions matter as much as text: gaps between symbols
 * separate columns, and nearness to sure listing lines helps keep misread ones. Misread characters
 * are mostly kept as read.
 */
#include "listing_finding.h"
#include "listing_line_match.h"

#include <gtest/gtest.h>

namespace {

// One line of text and the listing lines expected in it, from left to right; an empty list means
// nothing may match.
struct MatchCase {
    const char* what;
    const char* line;
    std::vector<std::string> found;
};

TEST(ListingLineMatch, ListingLinesAmongOtherTextInEveryPrintedStyle)
{
    // Spaces and specks inside the field go and lower case is raised, but look-alikes such as O
    // and l stay as read. The field need not be whole: 18 or 19 characters still match, while 10
    // or 28 do not. Lines of BASIC and prose are here because they too can begin with a number or
    // hold hex-like words.
    const MatchCase cases[] = {
        {"usual form", "12 C9E1C921004001001B11 769", {"12 C9E1C921004001001B11 769"}},
        {"spaced pairs", "1 CD 6B 0D 3E 02 CD 01 16 21 AA 820", {"1 CD6B0D3E02CD011621AA 820"}},
        {"groups of four", "1 CD6B 0D3E 02CD 0116 21AA 820", {"1 CD6B0D3E02CD011621AA 820"}},
        {"pairs read partly joined", "11 02 18E05B24EB011BDA0A 868", {"11 0218E05B24EB011BDA0A 868"}},
        {"lower case", "21 20646f776e2c204f206c 767", {"21 20646F776E2C204F206C 767"}},
        {"lower case, f read as a pound sign",
         "25 0f1\xA3"
         "3f7fffefcf8f0e0 1709",
         {"25 0F1F3F7FFFEFCF8F0E0 1709"}},
        {"look-alikes kept for the check", "7 6260O1FEFDED781F38O6 1l52", {"7 6260O1FEFDED781F38O6 1l52"}},
        {"a field a character short", "5 FE7FED781F38EAC901F 1515", {"5 FE7FED781F38EAC901F 1515"}},
        {"a pair lost: the checksum is not taken into the field",
         "3 AA BB CC DD EE FF 00 11 22 97",
         {"3 AABBCCDDEEFF001122 97"}},
        {"no checksum", "4 38CD306022A660361001", {"4 38CD306022A660361001"}},
        {"prose glued before it",
         "pixel. More issue copy number level also decimal carefully more 6 11015801FF023638EDB0 887",
         {"6 11015801FF023638EDB0 887"}},
        {"a 9 of a pair read as a Y", "9 AE 07 10 E8 F2 BD 99 7E AY 86 1442", {"9 AE0710E8F2BD997EA986 1442"}},
        {"specks read between pairs", "22: D7 CC: CA 03 10 DB 01. BB 10-F2.:1305", {"22 D7CCCA0310DB01BB10F2 1305"}},
        {"the rule of its box read after it", "[12 C9E1C921004001001B11 769 |", {"12 C9E1C921004001001B11 769"}},
        {"two columns on one row",
         "1 CD6B0D3E02CD011621AA 820 20 001007512075702C2041 506",
         {"1 CD6B0D3E02CD011621AA 820", "20 001007512075702C2041 506"}},
        {"a BASIC loader", "30 RANDOMIZE USR 30000", {}},
        {"a BASIC line of hex-like words", "10 CLEAR 29999", {}},
        {"a BASIC line of hex-like words and a number", "30 LOAD \"code\" CODE 32768", {}},
        {"the same, its quotes read as specks", "30 LOAD .code. CODE 32768", {}},
        {"a caption", "Program 2: hex listing", {}},
        {"prose of hex-like words after a year", "1985 a bad deal for sale decade faced added", {}},
        {"a page number", "30", {}},
        {"a field far too short", "11 0218E05B24 868", {}},
        {"a field far too long", "11 0218E05B24EB011BDA0A0218E05B 868", {}},
    };
    for (const MatchCase& c : cases) {
        std::vector<std::string> found;
        for (const LineMatch& m : matchListingLines(c.line))
            found.push_back(m.text);
        EXPECT_EQ(found, c.found) << c.what;
    }
}

TEST(ListingLineMatch, AMatchSaysWhichCharactersItTakes)
{
    const std::string line = "level 6 11015801FF023638EDB0 887 more";
    const std::vector<LineMatch> m = matchListingLines(line);
    ASSERT_EQ(m.size(), 1u);
    // The range is half open: "level " takes 6 characters and the match 26, so begin is 6 and end
    // is 32.
    EXPECT_EQ(line.substr(m[0].begin, m[0].end - m[0].begin), "6 11015801FF023638EDB0 887");
}

// A line of text at row y, its characters 10 pixels wide from x, each a symbol.
ReadLine lineAt(const std::string& text, int x, int y)
{
    // The box counts spaces too, so 26 characters give a width of 260.
    ReadLine line{text, {x, y, 10 * static_cast<int>(text.size()), 20}, {}};
    for (std::size_t k = 0; k < text.size(); ++k) {
        // A space yields no symbol but still takes up its 10 pixels, so it shows only as a gap
        // between boxes.
        if (text[k] != ' ')
            line.symbols.push_back({std::string(1, text[k]), 95, {}, {x + 10 * static_cast<int>(k), y, 10, 20}});
    }
    return line;
}

// Two columns' text read as one line, as Tesseract reads a page as one block:
// their characters stand apart across the gutter.
ReadLine acrossColumns(const std::string& left, const std::string& right, int rightX, int y)
{
    // The left text starts at x = 100, which is why the width below subtracts 100.
    ReadLine line = lineAt(left, 100, y);
    const ReadLine second = lineAt(right, rightX, y);
    // The text gets a single space however wide the gutter is; only the symbol boxes show the true
    // gap. Text and symbols must be joined in the same order to stay in step.
    line.text += " " + right;
    line.symbols.insert(line.symbols.end(), second.symbols.begin(), second.symbols.end());
    line.box.width = rightX + second.box.width - 100;
    return line;
}

// Keeps the order of the lines found, so comparing the result also checks the reading order.
std::vector<std::string> textsOf(const ListingFound& found)
{
    std::vector<std::string> texts;
    for (const FoundLine& line : found.lines)
        texts.push_back(line.text);
    return texts;
}

TEST(ListingFinding, OtherTextAroundTheListingIsLeftOut)
{
    const std::vector<ReadLine> page = {
        lineAt("YOUR SPECTRUM March 1985", 100, 50),      lineAt("Bit Blaster", 100, 100),
        lineAt("Program 3: hex listing", 100, 200),       lineAt("10 CLEAR 29999", 100, 240),
        lineAt("1 CD6B0D3E02CD011621AA 820", 100, 300),   lineAt("2 607EB72804D72318F821 1004", 100, 330),
        lineAt("3 9O5922A66O76##AA66036 1005", 100, 360), // misread: stays a listing line
        lineAt("4 38CD306022A660361001 772", 100, 390),   lineAt("30", 500, 900),
    };
    const ListingFound found = findListing(page);
    EXPECT_EQ(textsOf(found),
              (std::vector<std::string>{"1 CD6B0D3E02CD011621AA 820", "2 607EB72804D72318F821 1004",
                                        "3 9O5922A66O76##AA66036 1005", "4 38CD306022A660361001 772"}));
    // The three headings, the BASIC line and the page number; all stand above or below the
    // listing, so none counts as beside it.
    EXPECT_EQ(found.otherText.size(), 5u);
    EXPECT_FALSE(found.otherTextBeside);
}

TEST(ListingFinding, AMisreadLineRightAboveOrBelowTheListingStaysInIt)
{
    // The rows are 30 pixels apart, and both garbled lines adjoin a listing row. So does the
    // "SPAN" line, which must still be left out: being next to the listing is not enough without
    // some likeness to a listing line.
    const std::vector<ReadLine> page = {
        lineAt("20 LOAD \"\" CODE", 100, 200),
        lineAt("1 CD6B0D3E02CD0##1621AA 820", 100, 270), // the first line, misread
        lineAt("2 607EB72804D72318F821 1004", 100, 300),
        lineAt("3 9O5922A66O76##AA66036 1005", 100, 330),
        lineAt("4 38CD3060 22A6#6036 10*01 772", 100, 360), // the page's last line, garbled
        lineAt("SPAN RB Ce das UG PAN SOLE", 100, 390),     // the edge of its box, read as text
        lineAt("30", 500, 600),
    };
    const ListingFound found = findListing(page);
    // Stops the test here if the count is wrong, as front() and back() need a line to exist.
    ASSERT_EQ(found.lines.size(), 4u);
    EXPECT_EQ(found.lines.front().text, "1 CD6B0D3E02CD0##1621AA 820");
    EXPECT_EQ(found.lines.back().text, "4 38CD3060 22A6#6036 10*01 772");
    EXPECT_EQ(found.otherText.size(), 3u);
}

TEST(ListingFinding, ProseBesideTheListingIsLeftOutOfItsArea)
{
    // Prose of the left column glued to some rows, alone on others.
    const std::vector<ReadLine> page = {
        lineAt("Tape by your checksum attribute 1 7645E69C728212A75525 1124", 100, 300),
        lineAt("issue carefully program for each", 100, 318),
        lineAt("2 DA65C673CD72E33769E9 1571", 420, 330),
    };
    const ListingFound found = findListing(page);
    EXPECT_TRUE(found.otherTextBeside);
    EXPECT_EQ(textsOf(found), (std::vector<std::string>{"1 7645E69C728212A75525 1124", "2 DA65C673CD72E33769E9 1571"}));
    // The area starts at the listing's first character, less a margin of half
    // a line, and takes in the rows above and below, where prose may have
    // hidden a listing line.
    EXPECT_EQ(found.area.left, 420 - 10);
    // With rows 30 pixels apart, five rows of room either way: the area must reach up to 150 or
    // above, and down to 500 or below.
    EXPECT_LE(found.area.top, 300 - 5 * 30);
    EXPECT_GE(found.area.top + found.area.height, 330 + 20 + 5 * 30);
    // The glued prose and its last space take 32 characters, so the listing starts at 100 + 320 =
    // 420, the left edge of the second line too.
    EXPECT_EQ(found.lines[0].box.left, 420);
    EXPECT_EQ(found.lines[0].symbols.front().text, "1");
    // 1 for the number, 20 for the field and 4 for the checksum; the prose symbols are gone.
    EXPECT_EQ(found.lines[0].symbols.size(), 25u);
}

// In the second row the prose ends in "4" at x = 350 and the listing text starts at 700. Joined as
// plain text, that 4 would pass for the number of the line; the expected text keeps the misread
// "~" instead.
TEST(ListingFinding, AListingLineNeverTakesItsNumberFromTheNeighbouringColumn)
{
    // The prose column ends in a number; the listing line's own number is misread.
    const std::vector<ReadLine> page = {
        acrossColumns("routine by March machine 34", "2 607EB72804D72318F821 1004", 700, 300),
        acrossColumns("score ROM press decimal 4", "~ 905922A660762AA66036 1005", 700, 330),
        acrossColumns("in 1985 the", "4 38CD306022A660361001 772", 700, 360),
    };
    const ListingFound found = findListing(page);
    EXPECT_EQ(textsOf(found),
              (std::vector<std::string>{"2 607EB72804D72318F821 1004", "~ 905922A660762AA66036 1005",
                                        "4 38CD306022A660361001 772"}));
    EXPECT_TRUE(found.otherTextBeside);
    // Half a line's margin at most, so the prose column stays outside the area.
    EXPECT_GE(found.area.left, 700 - 10);
    EXPECT_EQ(found.otherText.size(), 3u) << "one box a line of prose";
}

TEST(ListingFinding, ColumnsAreReadOneAfterTheOther)
{
    const std::vector<ReadLine> page = {
        lineAt("1 CD6B0D3E02CD011621AA 820     4 38CD306022A660361001 772", 100, 300),
        lineAt("2 607EB72804D72318F821 1004    5 FE7FED781F38EAC901FE 1515", 100, 330),
        lineAt("3 905922A660762AA66036 1005", 100, 360),
        lineAt("6 FBED781F380611E0FFCD 1402", 410, 365), // the second column's row read apart
    };
    const ListingFound found = findListing(page);
    EXPECT_EQ(textsOf(found),
              (std::vector<std::string>{"1 CD6B0D3E02CD011621AA 820", "2 607EB72804D72318F821 1004",
                                        "3 905922A660762AA66036 1005", "4 38CD306022A660361001 772",
                                        "5 FE7FED781F38EAC901FE 1515", "6 FBED781F380611E0FFCD 1402"}));
    EXPECT_FALSE(found.otherTextBeside);
}

TEST(ListingFinding, TextAfterAChecksumStaysOnItsLine)
{
    const ListingFound found = findListing({lineAt("1 CD6B0D3E02CD011621AA 820 A9 86", 100, 300)});
    ASSERT_EQ(found.lines.size(), 1u);
    // The flag marks the extra "A9 86", which also stays in the text.
    EXPECT_TRUE(found.lines[0].textAfterChecksum);
    EXPECT_EQ(found.lines[0].text, "1 CD6B0D3E02CD011621AA 820 A9 86");
}

TEST(ListingFinding, APageWithoutAListingHasOnlyOtherText)
{
    const ListingFound found = findListing({lineAt("Bit Blaster", 100, 100), lineAt("10 CLEAR 29999", 100, 200),
                                            lineAt("20 LOAD \"\" CODE", 100, 230), lineAt("   ", 100, 260)});
    EXPECT_TRUE(found.lines.empty());
    // Four lines go in, but the blank one has no symbols and is not counted.
    EXPECT_EQ(found.otherText.size(), 3u);
}

TEST(ListingFinding, ASecondReadingIsPutInTheUsualForm)
{
    EXPECT_EQ(usualListingText("1 CD 6B 0D 3E 02 CD 01 16 21 AA 820"), "1 CD6B0D3E02CD011621AA 820");
    EXPECT_EQ(usualListingText("1 CD6B0D3E02CD011621AA 820 X"), "1 CD6B0D3E02CD011621AA 820 X");
    // No listing line is recognised here, so the text comes back unchanged.
    EXPECT_EQ(usualListingText("l CD6B"), "l CD6B");
    // Spaces read elsewhere: split as the first reading's fields are.
    EXPECT_EQ(usualListingText("7A6 57 015A12C5346BA65F 979", "7 AG 57 01 5A 12 E5 34 6B AG SF 979"),
              "7 A657015A12C5346BA65F 979");
    // The other reading has 1 + 20 + 3 = 24 characters without spaces. The reading above also has
    // 24 and can be split the same way, keeping its own C5 where the other has E5; this one has
    // 23, so it is returned as it stands.
    EXPECT_EQ(usualListingText("7A6 57 015A12C5346BA65F 97", "7 AG 57 01 5A 12 E5 34 6B AG SF 979"),
              "7A6 57 015A12C5346BA65F 97");
}

} // namespace
