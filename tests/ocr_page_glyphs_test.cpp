#include "glyph_reading.h"
#include "page_glyphs.h"
#include "row_pieces.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A dot-matrix print read from the characters of its own page, on lines
// drawn here in a 5 by 7 font of dots.

namespace {

// clang-format off
// Rows top to bottom, five dots each; a slashed 0, as printers print it.
const std::map<char, std::array<const char*, 7>> kFont = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
};
// clang-format on

constexpr int kDot = 3;          // pixels from one dot to the next
constexpr int kPitch = 6 * kDot; // five dots and a gap
constexpr int kMargin = 2 * kDot;

struct Print {
    int weakRow = -1;  // the row of dots a weak pin leaves faint
    int weakInk = 120; // how dark its dots are still (0: as the others)
    unsigned seed = 1; // of the paper's grain
    int blotCell = -1; // a cell inked over
};

// A line of dots joined into strokes, as a dotted page is read, on grainy paper.
GreyLine drawn(const std::string& text, const Print& print = {})
{
    GreyLine line;
    line.width = 2 * kMargin + static_cast<int>(text.size()) * kPitch;
    line.height = 2 * kMargin + 7 * kDot;
    line.pixels.assign(static_cast<std::size_t>(line.width * line.height), 0);
    unsigned grain = print.seed;
    for (std::uint8_t& p : line.pixels) {
        grain = grain * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>(225 + (grain >> 16) % 20);
    }
    const auto ink = [&](int x, int y, int level) {
        std::uint8_t& p = line.pixels[static_cast<std::size_t>(y * line.width + x)];
        p = static_cast<std::uint8_t>(std::min<int>(p, level));
    };
    for (std::size_t c = 0; c < text.size(); ++c) {
        const int left = kMargin + static_cast<int>(c) * kPitch;
        if (static_cast<int>(c) == print.blotCell) {
            for (int y = kMargin; y < kMargin + 7 * kDot; ++y)
                for (int x = left; x < left + 5 * kDot; ++x)
                    ink(x, y, 30 + (x * y) % 90);
        }
        const auto glyph = kFont.find(text[c]);
        if (glyph == kFont.end())
            continue;
        for (int row = 0; row < 7; ++row) {
            const int level = row == print.weakRow ? 255 - print.weakInk : 40;
            for (int col = 0; col < 5; ++col) {
                if (glyph->second[static_cast<std::size_t>(row)][col] != '#')
                    continue;
                for (int y = 0; y < kDot; ++y)
                    for (int x = 0; x < kDot; ++x)
                        ink(left + col * kDot + x, kMargin + row * kDot + y, level);
            }
        }
    }
    return line;
}

// A listing line of ten bytes that adds up.
std::string listingLine(int number, const std::string& hex)
{
    int sum = 0;
    for (std::size_t k = 0; k + 1 < hex.size(); k += 2)
        sum += std::stoi(hex.substr(k, 2), nullptr, 16);
    return std::to_string(number) + " " + hex + " " + std::to_string(sum);
}

// Lines that hold every hex digit.
const std::vector<std::string> kTaught = {
    listingLine(1, "0123456789ABCDEF0123"),
    listingLine(2, "456789ABCDEF01234567"),
    listingLine(3, "89ABCDEF0123456789AB"),
    listingLine(4, "CDEF0123456789ABCDEF"),
};

TEST(CharacterGrid, FindsThePitchAndTheWordsOfALine)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> words;
    };
    const std::vector<Case> cases = {
        {"a listing line", "12 0123456789ABCDEF0123 1234", {2, 20, 4}},
        {"fields two blanks apart", "7  C9E1C921004001001B11  769", {1, 20, 3}},
        {"narrow 1s", "1 11111111111111111111 11", {1, 20, 2}},
        {"one word", "FFFFFFFFFFFFFFFFFFFF", {20}},
    };
    for (const Case& c : cases) {
        const std::optional<PrintedLine> line = printedLine(drawn(c.text));
        ASSERT_TRUE(line) << c.what;
        EXPECT_NEAR(line->grid.pitch, kPitch, 0.3) << c.what;
        std::vector<std::size_t> words;
        for (const auto& word : line->words)
            words.push_back(word.second);
        EXPECT_EQ(words, c.words) << c.what;
    }
}

TEST(CharacterGrid, NoneOnBlankPaper)
{
    EXPECT_FALSE(printedLine(drawn("     ")));
    EXPECT_FALSE(printedLine(GreyLine{}));
}

PageGlyphs taught(const Print& print = {})
{
    PageGlyphs glyphs;
    for (const std::string& text : kTaught) {
        Print p = print;
        p.seed = static_cast<unsigned>(text.size() + text[0]);
        EXPECT_TRUE(glyphs.learn(*printedLine(drawn(text, p)), text)) << text;
    }
    return glyphs;
}

TEST(PageGlyphs, ReadsALineFromTheCharactersLearntWhereEveryCellIsClear)
{
    struct Case {
        const char* what;
        std::string text;
        Print print;
        bool clear; // every cell clearly one of the characters learnt
    };
    Print otherPaper;
    otherPaper.seed = 99;
    Print blot;
    blot.blotCell = 5;
    const std::vector<Case> cases = {
        {"a line on other paper", listingLine(17, "8D0B3E6F2A71C5940FED"), otherPaper, true},
        {"an inked-over cell: it adds up, but the cell is no character", listingLine(9, "00112233445566778899"), blot,
         false},
    };
    const PageGlyphs glyphs = taught();
    for (const Case& c : cases) {
        const std::optional<GlyphReading> read = glyphs.read(*printedLine(drawn(c.text, c.print)));
        ASSERT_TRUE(read) << c.what;
        if (c.clear) {
            EXPECT_EQ(read->text, c.text) << c.what;
            EXPECT_GT(read->leastLikeness, kLeastGlyphLikeness) << c.what;
            EXPECT_GT(read->leastLead, kLeastGlyphLead) << c.what;
        } else {
            EXPECT_LT(read->leastLikeness, kLeastGlyphLikeness) << c.what;
        }
        EXPECT_EQ(standsAsRead(*read, c.text), c.clear) << c.what;
    }
}

TEST(PageGlyphs, LearnsOnlyWhereTheCellsHoldTheWords)
{
    PageGlyphs glyphs;
    const PrintedLine line = *printedLine(drawn(kTaught[0]));
    EXPECT_FALSE(glyphs.learn(line, "1 0123456789ABCDEF012 3")); // a word too short
    EXPECT_FALSE(glyphs.learn(line, "1 0123456789ABCDEF0123"));  // a word missing
    EXPECT_FALSE(glyphs.read(line)) << "nothing learnt";
    EXPECT_TRUE(glyphs.learn(line, kTaught[0]));
}

TEST(PageGlyphs, NeverStandsOnACharacterNotLearnt)
{
    // Taught without any F, a line holding one reads it as another
    // character, and fails its sum.
    PageGlyphs glyphs;
    const std::vector<std::string> noF = {listingLine(1, "0123456789ABCDE01234"),
                                          listingLine(2, "56789ABCDE0123456789"),
                                          listingLine(3, "ABCDE0123456789ABCDE")};
    for (const std::string& text : noF)
        ASSERT_TRUE(glyphs.learn(*printedLine(drawn(text)), text));
    const std::string withF = listingLine(4, "F0123456789ABCDE0123");
    const std::optional<GlyphReading> read = glyphs.read(*printedLine(drawn(withF)));
    ASSERT_TRUE(read);
    EXPECT_NE(read->text, withF);
    EXPECT_FALSE(standsAsRead(*read, read->text));
}

// A page of lines: the first stand, the rest were misread by every reading.
std::vector<GlyphPageLine> page(const std::vector<std::string>& truth, std::size_t standing,
                                const std::vector<std::vector<std::string>>& readings, const Print& print = {})
{
    std::vector<GlyphPageLine> lines;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        Print p = print;
        p.seed = static_cast<unsigned>(7 * k + 3);
        GlyphPageLine line{drawn(truth[k], p), k < standing ? truth[k] : std::string(), {}};
        if (k >= standing)
            line.readings = readings[k - standing];
        lines.push_back(std::move(line));
    }
    return lines;
}

TEST(LinesReadByGlyphs, ReadsTheLinesNoReadingSettled)
{
    std::vector<std::string> truth = kTaught;
    truth.push_back(listingLine(5, "FEDCBA98765432100123"));
    truth.push_back(listingLine(6, "3C428181423C18000000"));
    const std::vector<std::vector<std::string>> readings = {
        {"5 FEDC8A98765432100123 3402", "5 FEDCBA9B765432100123"},
        {"6 3C420101423C10000000 534"},
    };
    const std::vector<std::string> read = linesReadByGlyphs(page(truth, 4, readings));
    ASSERT_EQ(read.size(), truth.size());
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(read[k], "") << "a line that stood is left as it was";
    EXPECT_EQ(read[4], truth[4]);
    EXPECT_EQ(read[5], truth[5]);
}

TEST(LinesReadByGlyphs, NoLineThatWouldAddUpWithItsUnshownCharactersOtherwise)
{
    // No line that stands shows an E or F. The readings of the other lines
    // give them, and agree; but such shapes may be other characters'. Read
    // as the other, an E and an F both weighing 1 in their bytes would add
    // up too (0E 0F as 0F 0E): that line stays unread, however well its
    // cells match. A line with an E alone is read, and then shows it.
    const std::vector<std::string> stand = {listingLine(1, "0123456789ABCD012345"),
                                            listingLine(2, "6789ABCD0123456789AB"),
                                            listingLine(3, "CD0123456789ABCD0123")};
    const std::string swappable = listingLine(4, "0123456789ABCD010E0F");
    const std::string eAlone = listingLine(5, "0123456789ABCD0123E4");
    const std::vector<std::string> swappableRead = {"4 0123456789ABCD010E0F 1559", "4 0123456789A8CD010E0F 751",
                                                    "4 0123456789ABCD010E0F 781"};
    const std::vector<std::string> eRead = {"5 0123456789ABCD0123E4 988", "5 0123456789ABCD0123E4 985"};

    std::vector<std::string> truth = stand;
    truth.push_back(swappable);
    std::vector<std::string> read = linesReadByGlyphs(page(truth, 3, {swappableRead}));
    EXPECT_EQ(read[3], "") << "E and F, which could be read as each other";

    truth.push_back(eAlone);
    read = linesReadByGlyphs(page(truth, 3, {swappableRead, eRead}));
    EXPECT_EQ(read[4], eAlone) << "E alone";
    EXPECT_EQ(read[3], swappable) << "F alone, once the line with E alone stands";
}

TEST(LinesReadByGlyphs, UnshownCharactersWeighedInBytesAndChecksum)
{
    // No line that stands shows a 7. A 7 weighing 1 in its byte and 1 in
    // the checksum: read as any other digit, the line adds up as well.
    const std::vector<std::string> truth = {
        "1 2AEDD1418D88B6D3180F 1262", "2 3D84F06EF9FB12BCE41C 1505", "3 AE083CD66B259FCDBC51 1233",
        "4 0123456890ABCDEF0C07 987",  "5 0123456890ABCDEF0123 1004",
    };
    const std::vector<std::vector<std::string>> readings = {{"4 0123456890ABCDEF0C07 987",
                                                             "4 0123456890ABCDEF0C07 987"},
                                                            {"5 0123456890ABCDEF0123 1"}};
    const std::vector<std::string> read = linesReadByGlyphs(page(truth, 3, readings));
    EXPECT_EQ(read[3], "") << "the 7 could be any digit";
    EXPECT_EQ(read[4], truth[4]) << "every character shown";
}

TEST(LinesReadByGlyphs, NoLineThatWouldAddUpWithTwinsTakenForEachOther)
{
    // A weak pin's faint bottom row: E and F differ in it alone, and their
    // shapes are twins. Each cell leads, but taken for each other an E and
    // an F both weighing 1 in their bytes add up as well: that line stays
    // unread. A line with an E alone is read.
    Print weakPin;
    weakPin.weakRow = 6;
    weakPin.weakInk = 60;
    const std::vector<std::string> truth = {
        kTaught[0],
        kTaught[1],
        kTaught[2],
        kTaught[3],
        listingLine(5, "0123456789ABCD010E0F"),
        listingLine(6, "0123456789ABCD0123E4"),
    };
    const std::vector<std::string> read = linesReadByGlyphs(page(truth, 4, {{"5 0123"}, {"6 0123"}}, weakPin));
    EXPECT_EQ(read[4], "");
    EXPECT_EQ(read[5], truth[5]);
}

TEST(DottedPagesTogether, APageWithNoLineThatStandsIsReadFromAnother)
{
    // The first page's lines all stand; on the second none does, and its
    // misread lines are mended from the first page's characters. A third
    // page whose lines changed since (its time ran out) is left as it is.
    const std::vector<std::string> second = {listingLine(5, "FEDCBA98765432100123"),
                                             listingLine(6, "3C428181423C18000000")};
    std::vector<std::vector<GlyphPageLine>> dotted(3);
    std::vector<RecognisedPage> pages(3);
    for (const std::string& text : kTaught) {
        dotted[0].push_back({drawn(text), text, {}});
        pages[0].lines.push_back({text, {}, false, {}, false, {}});
    }
    for (const std::string& text : second) {
        const std::string misread = text.substr(0, 5) + "8" + text.substr(6);
        dotted[1].push_back({drawn(text), {}, {misread, misread}});
        pages[1].lines.push_back({misread, {}, true, {}, false, {}});
    }
    dotted[2].push_back({drawn(second[0]), {}, {"5"}});
    readDottedPagesTogether(dotted, pages);
    for (std::size_t k = 0; k < second.size(); ++k) {
        ASSERT_TRUE(pages[1].lines[k].second) << k;
        EXPECT_EQ(pages[1].lines[k].second->text, second[k]);
        EXPECT_TRUE(pages[1].lines[k].second->sure);
    }
    EXPECT_FALSE(pages[0].lines[0].second) << "a line that stood is left as it was";
    EXPECT_TRUE(pages[2].lines.empty());
    EXPECT_TRUE(dotted[0].empty() && dotted[1].empty() && dotted[2].empty());
}

TEST(RowPieces, JoinsALineReadInTwoPiecesOnOneRow)
{
    struct Case {
        const char* what;
        std::vector<FoundLine> lines;
        std::vector<std::string> joined;
    };
    const auto line = [](const char* text, int left, int top, int width) {
        FoundLine found;
        found.text = text;
        found.box = {left, top, width, 20};
        return found;
    };
    const std::vector<Case> cases = {
        {"its number apart",
         {line("24 2065", 10, 100, 200), line("25", 10, 130, 20), line("F F3F7 1709", 40, 133, 300),
          line("26 C080", 10, 160, 200)},
         {"24 2065", "25 F F3F7 1709", "26 C080"}},
        {"lines on rows of their own", {line("1 00", 10, 0, 200), line("2 01", 10, 30, 200)}, {"1 00", "2 01"}},
        {"the second piece left of the first",
         {line("F F3F7 1709", 40, 100, 300), line("25", 10, 102, 20)},
         {"F F3F7 1709", "25"}},
        {"overlapping pieces", {line("25 F", 10, 100, 60), line("F3F7 1709", 50, 100, 300)}, {"25 F", "F3F7 1709"}},
    };
    for (Case c : cases) {
        joinPiecesOfOneRow(c.lines);
        std::vector<std::string> texts;
        for (const FoundLine& l : c.lines)
            texts.push_back(l.text);
        EXPECT_EQ(texts, c.joined) << c.what;
    }
    std::vector<FoundLine> pieces = {line("25", 10, 130, 20), line("F F3F7 1709", 40, 128, 300)};
    pieces[1].textAfterChecksum = true;
    joinPiecesOfOneRow(pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].box.left, 10);
    EXPECT_EQ(pieces[0].box.top, 128);
    EXPECT_EQ(pieces[0].box.width, 330);
    EXPECT_EQ(pieces[0].box.height, 22);
    EXPECT_TRUE(pieces[0].textAfterChecksum);
}

} // namespace
