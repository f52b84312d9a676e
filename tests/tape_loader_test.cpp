/*
 * Checks the BASIC loader and the archive notes byte by byte, from the tokenised line up to
 * complete TAP and TZX images. Expected bytes are written as hex or joined from smaller pieces
 * with romBlockBytes; one test has an outside tool list the program instead. The functions that
 * report problems return an empty string when nothing is wrong. buildImage is given the global
 * code buffer through codeSpan, so tests that spell out code bytes fill it first.
 */
#include "tape_images.h"
#include "archive_info.h"
#include "basic_loader.h"
#include "build_image.h"
#include "tape_bytes.h"
#include "tape_tools.h"

#include <gtest/gtest.h>

namespace {

// 10 CLEAR 32767: LOAD ""CODE : RANDOMIZE USR 32770, each number followed by 0E and its
// five-byte integer form, as the ROM stores a typed line.
const char kLoader32768[] = "00 0A 20 00 FD 33 32 37 36 37 0E 00 00 FF 7F 00 3A EF 22 22 AF 3A "
                            "F9 C0 33 32 37 37 30 0E 00 00 02 80 00 0D";

// The line opens with its number, 10, high byte first, then the length 0x20 = 32 of what follows,
// low byte first. In the integer forms FF 7F is 32767, one below the start address, and 02 80 is
// 32770.
TEST(BasicLoader, IsTheLineAsTheRomStoresIt)
{
    EXPECT_EQ(loaderProgram(32768, 32770), hexBytes(kLoader32768));
}

TEST(BasicLoader, HeaderStartsLineTenAndHasNoVariables)
{
    const std::string program = loaderProgram(24000, 24000);
    const std::string header = romBlockBytes(loaderHeader("Game", program));
    ASSERT_EQ(header.size(), 19u);
    EXPECT_EQ(header.substr(0, 12), std::string("\0\0Game      ", 12));
    EXPECT_EQ(header.substr(12, 6),
              std::string({static_cast<char>(program.size()), 0, 10, 0, static_cast<char>(program.size()), 0}));
    EXPECT_EQ(xorOf(header), 0);
}

struct ListCase {
    int32_t start;
    int32_t run;
    const char* line;
};

TEST(BasicLoader, ListsAsTheIntendedLine)
{
    // CLEAR gets the start address less one. The length of the line varies too: run address 0
    // takes one digit where the others take five.
    const ListCase cases[] = {
        {32768, 32768, "   10 CLEAR 32767: LOAD \"\"CODE : RANDOMIZE USR 32768\n"},
        {24000, 65535, "   10 CLEAR 23999: LOAD \"\"CODE : RANDOMIZE USR 65535\n"},
        {65535, 0, "   10 CLEAR 65534: LOAD \"\"CODE : RANDOMIZE USR 0\n"},
    };
    for (const ListCase& c : cases) {
        ScratchFolder folder;
        ImageSettings settings;
        settings.startAddress = c.start;
        settings.runAddress = c.run;
        settings.basicLoader = true;
        folder.write("l.tap", buildImage(ImageKind::Tap, settings, codeSpan(1)));
        const ToolRun run = runTool(folder, std::string(LISTBASIC) + " l.tap");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, c.line) << c.start;
    }
}

struct RefusalCase {
    int32_t start;
    int32_t size;
    int32_t run;
    const char* message;
};

TEST(BasicLoader, RefusesWhereItCannotWork)
{
    const RefusalCase cases[] = {
        {0, 10, 0, "Start address 0 cannot be loaded by a BASIC loader: it must be from 24000 to 65535"},
        {16384, 10, 16384, "Start address 16384 cannot be loaded by a BASIC loader: it must be from 24000 to 65535"},
        {23999, 10, 23999, "Start address 23999 cannot be loaded by a BASIC loader: it must be from 24000 to 65535"},
        {65536, 0, 0, "Start address 65536 cannot be loaded by a BASIC loader: it must be from 24000 to 65535"},
        {65530, 7, 65530, "The code from start address 65530 does not fit below 65536"},
        {32768, 10, -1, "Run address -1 must be from 0 to 65535"},
        {32768, 10, 65536, "Run address 65536 must be from 0 to 65535"},
    };
    for (const RefusalCase& c : cases)
        EXPECT_EQ(loaderProblem(c.start, c.size, c.run), c.message) << c.start;
    // The code may end at 65536 but not beyond: 65530 + 7 = 65537 is refused above, while 65530 +
    // 6 and 24000 + 41536 both come to 65536 and pass. The run address need not lie inside the
    // code, as 0 is accepted for code at 24000.
    for (const RefusalCase& fine : {RefusalCase{24000, 41536, 0, ""}, RefusalCase{65530, 6, 65535, ""}})
        EXPECT_EQ(loaderProblem(fine.start, fine.size, fine.run), "") << fine.start;
}

TEST(BasicLoader, ImageProblemsAskOnlyTheLoaderWhenItIsOn)
{
    ImageSettings settings;
    // Address 100 is far below the loader's lowest, 24000, yet it is accepted while the loader is
    // off. A BIN accepts it even with the loader on, since it holds the raw bytes alone.
    settings.startAddress = 100;
    EXPECT_EQ(imageProblem(ImageKind::Tap, settings, 10), "");
    settings.basicLoader = true;
    for (ImageKind kind : {ImageKind::Tap, ImageKind::Tzx, ImageKind::Wav})
        EXPECT_NE(imageProblem(kind, settings, 10), "");
    EXPECT_EQ(imageProblem(ImageKind::Bin, settings, 10), "");
    settings.startAddress = 40000;
    settings.runAddress = 70000;
    EXPECT_EQ(imageProblem(ImageKind::Tap, settings, 10), "Run address 70000 must be from 0 to 65535");
}

// Without a loader or notes an image is the two blocks it always was.
TEST(TapeOptions, OffByDefaultTheImagesStayAsBefore)
{
    fillCodeBuffer(0);
    const ImageSettings settings;
    // 13 00 is the length 19 of the header block and 0C 00 the length 12 of the data block. 00 60
    // is the default start address 24576, and F5 and FE are the two checksums.
    EXPECT_EQ(buildImage(ImageKind::Tap, settings, codeSpan(10)),
              hexBytes("13 00 00 03 48 65 78 42 6C 6F 63 6B 20 20 0A 00 00 60 00 80 F5 "
                       "0C 00 FF 00 01 02 03 04 05 06 07 08 09 FE"));
    EXPECT_EQ(buildImage(ImageKind::Tzx, settings, codeSpan(10)),
              hexBytes("5A 58 54 61 70 65 21 1A 01 00 10 E8 03 13 00 00 03 48 65 78 42 6C 6F 63 6B "
                       "20 20 0A 00 00 60 00 80 F5 10 E8 03 0C 00 FF 00 01 02 03 04 05 06 07 08 09 FE"));
    EXPECT_EQ(buildImage(ImageKind::Bin, settings, codeSpan(10)), codeBytes(0, 10));
}

TEST(TapeOptions, TheLoaderGoesInFrontOfTheCodeInTapAndTzx)
{
    fillCodeBuffer(0);
    ImageSettings settings;
    settings.startAddress = 32768;
    settings.runAddress = 32770;
    settings.basicLoader = true;
    const std::string program = hexBytes(kLoader32768);
    const std::string loader = romBlockBytes(loaderHeader("HexBlock", program)) + romBlockBytes({255, program});
    const std::string code = tapeHeaderBlock("HexBlock", 32768, 10, 3) + romBlockBytes({255, codeBytes(0, 10)});

    const std::string tap = buildImage(ImageKind::Tap, settings, codeSpan(10));
    // std::string(1, '\0') supplies the high byte of each length, because a zero in a plain
    // literal would end it. 0x26 = 38 is the 36-byte program with flag and checksum.
    EXPECT_EQ(tap,
              "\x13" + std::string(1, '\0') + loader.substr(0, 19) + "\x26" + std::string(1, '\0') + loader.substr(19)
                  + "\x13" + std::string(1, '\0') + code.substr(0, 19) + "\x0C" + std::string(1, '\0')
                  + code.substr(19));
    const std::string tzx = buildImage(ImageKind::Tzx, settings, codeSpan(10));
    EXPECT_EQ(tzx.substr(0, 15), hexBytes("5A 58 54 61 70 65 21 1A 01 00 10 E8 03 13 00"));
    // The first block's data starts at 10 + 5 = 15, the five bytes that lead the next block at 15
    // + 19 = 34, and its data at 39.
    EXPECT_EQ(tzx.substr(15, 19), loader.substr(0, 19));
    EXPECT_EQ(tzx.substr(34, 5), hexBytes("10 E8 03 26 00"));
    EXPECT_EQ(tzx.substr(39, 38), loader.substr(19));
}

struct NotesCase {
    ArchiveNotes notes;
    std::string problem;
};

TEST(ArchiveNotes, LongTextsAndYearsThatAreNoNumberAreRefused)
{
    const std::string longest(255, 'x');
    const NotesCase cases[] = {
        {{}, ""},
        {{longest, longest, "1983", longest}, ""},
        {{longest + "x", "", "", ""}, "Title is 256 characters long; a tape holds at most 255"},
        {{"", longest + "x", "", ""}, "Publisher is 256 characters long; a tape holds at most 255"},
        {{"", "", "", longest + "x"}, "Comment is 256 characters long; a tape holds at most 255"},
        {{"", "", "83a", ""}, "Year must be a number of up to four digits: 83a"},
        {{"", "", "19830", ""}, "Year must be a number of up to four digits: 19830"},
        {{"", "", "-1", ""}, "Year must be a number of up to four digits: -1"},
    };
    for (const NotesCase& c : cases) {
        EXPECT_EQ(archiveNotesProblem(c.notes), c.problem);
        ImageSettings settings;
        settings.notes = c.notes;
        EXPECT_EQ(imageProblem(ImageKind::Tzx, settings, 10), c.problem);
    }
}

TEST(ArchiveNotes, TzxGetsThemAsItsFirstBlockAndTapNever)
{
    fillCodeBuffer(0);
    ImageSettings settings;
    settings.notes = {"Hex Game", "", "1984", "Issue 3, page 42"};
    const std::string tzx = buildImage(ImageKind::Tzx, settings, codeSpan(10));
    // 0x23 = 35 counts everything after the length: one byte for the number of texts, then id,
    // length and text of each, 10 + 6 + 18. The empty publisher is left out, so the number is 3.
    const std::string info = hexBytes("32 23 00 03 00 08") + "Hex Game" + hexBytes("03 04") + "1984" + hexBytes("FF 10")
        + "Issue 3, page 42";
    EXPECT_EQ(tzx.substr(10, info.size()), info);
    EXPECT_EQ(tzx.substr(10 + info.size()), buildImage(ImageKind::Tzx, ImageSettings{}, codeSpan(10)).substr(10));
    EXPECT_EQ(buildImage(ImageKind::Tap, settings, codeSpan(10)),
              buildImage(ImageKind::Tap, ImageSettings{}, codeSpan(10)));
}

} // namespace
