/*
 * Checks the tape options of the command line by running moltara-check and comparing the files it
 * writes with images built in the test itself. Both sides start from the same 20 bytes, and
 * expectedImage calls buildImage directly, so these tests show that each option reaches the image
 * writer with the right value, not that the image formats are right. The texts are followed
 * through their conversion to Windows-1252, with the warnings for what is lost. The refusals at
 * the end must leave no output file behind.
 */
#include "build_image.h"
#include "cli_run.h"
#include "code_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The two lines hold the bytes 0 to 9 and 10 to 19, so together the bytes 0 to 19 that
// expectedImage puts in the buffer. Change both together.
const std::vector<std::string> kListing = {goodLine(1, 0), goodLine(2, 10)};

std::string expectedImage(ImageKind kind, const ImageSettings& settings)
{
    // codeBuffer is shared by the whole test program, so what an earlier test left in it is
    // cleared first.
    codeBuffer.fill(0);
    for (int p = 0; p < 20; ++p)
        codeBuffer[static_cast<std::size_t>(p)] = static_cast<uint8_t>(p);
    return buildImage(kind, settings, *codeBufferBytes(20));
}

TEST(CliTapeOptions, HelpNamesThem)
{
    TempFolder folder;
    const CheckRun run = runCheck(folder, {"--help"});
    for (const char* option :
         {"--wav FILE", "--loader", "--run ADDR", "--title TEXT", "--publisher TEXT", "--year YYYY", "--comment TEXT"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(CliTapeOptions, LoaderSoundAndNotesAreTheWritersOwn)
{
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    // The start is given in hex and the run address in decimal, to cover both notations: $8000 is
    // 32768, and the run address lies two bytes into the code.
    const CheckRun run = runCheck(folder,
                                  {"--loader",
                                   "--start",
                                   "$8000",
                                   "--run",
                                   "32770",
                                   "--tap",
                                   "o.tap",
                                   "--tzx",
                                   "o.tzx",
                                   "--wav",
                                   "o.wav",
                                   "--title",
                                   "Hex Game",
                                   "--publisher",
                                   "Your Sinclair",
                                   "--year",
                                   "1986",
                                   "--comment",
                                   "Issue 7, page 42",
                                   "--name",
                                   "Game",
                                   "l.txt"});
    // An ASSERT, since after a failed run there would be no images worth comparing.
    ASSERT_EQ(run.status, 0) << run.err;
    ImageSettings settings;
    settings.startAddress = 32768;
    settings.runAddress = 32770;
    settings.basicLoader = true;
    settings.tapeName = "Game";
    // Filled by position: title, publisher, year, comment.
    settings.notes = {"Hex Game", "Your Sinclair", "1986", "Issue 7, page 42"};
    EXPECT_EQ(folder.read("o.tap"), expectedImage(ImageKind::Tap, settings));
    EXPECT_EQ(folder.read("o.tzx"), expectedImage(ImageKind::Tzx, settings));
    EXPECT_EQ(folder.read("o.wav"), expectedImage(ImageKind::Wav, settings));
}

// The name and the notes are converted to Windows-1252 as the window converts
// them; what cannot be is said, text by text, and lengths count characters.
TEST(CliTapeOptions, TapeTextsAreWindows1252AndWhatTheyLoseIsSaid)
{
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int k = 0; k < times; ++k)
            out += text;
        return out;
    };
    // Six Cyrillic letters, each two bytes in UTF-8. The warning must say 6, not 12, and each
    // letter becomes one question mark.
    const std::string yellow = "\u0436\u0451\u043B\u0442\u044B\u0439";
    const std::string lost6 = ": 6 characters cannot be written in Windows-1252 and become ?\n";
    // err is the whole of standard error, while name and notes are the texts expected on the tape,
    // already in Windows-1252. The euro sign has a place there, 0x80, so it passes without a
    // warning. The emoji is four bytes in UTF-8 but counts as one character and leaves one
    // question mark. The 255 accented letters are 510 bytes as given and 255 once converted, just
    // within the limit.
    const struct {
        std::vector<std::string> args;
        std::string err;
        std::string name;
        ArchiveNotes notes;
    } cases[] = {
        {{"--comment", "\u20AC"}, "", "HexBlock", {"", "", "", "\x80"}},
        {{"--name", yellow}, "moltara-check: tape name" + lost6, "??????", {}},
        {{"--title", yellow, "--publisher", "P\U0001F600"},
         "moltara-check: title" + lost6
             + "moltara-check: publisher: 1 character cannot be written in Windows-1252 and becomes ?\n",
         "HexBlock",
         {"??????", "P?", "", ""}},
        {{"--title", repeated("\u00E9", 255)}, "", "HexBlock", {std::string(255, '\xE9'), "", "", ""}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("l.txt", listingText(kListing));
        std::vector<std::string> args = {"--tap", "o.tap", "--tzx", "o.tzx"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("l.txt");
        const CheckRun run = runCheck(folder, args);
        // Lost characters are only warned about: the run still succeeds and the images are
        // written.
        EXPECT_EQ(run.status, 0) << c.args.front() << run.err;
        EXPECT_EQ(run.err, c.err) << c.args.front();
        ImageSettings settings;
        settings.tapeName = c.name;
        settings.notes = c.notes;
        EXPECT_EQ(folder.read("o.tzx"), expectedImage(ImageKind::Tzx, settings)) << c.args.front();
        EXPECT_EQ(folder.read("o.tap"), expectedImage(ImageKind::Tap, settings)) << c.args.front();
    }
    // 256 characters of two bytes each are 256 characters, not 512.
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    const CheckRun tooLong = runCheck(folder, {"--tzx", "o.tzx", "--title", repeated("\u00E9", 256), "l.txt"});
    EXPECT_EQ(tooLong.status, 2);
    // Only the first line is compared, without its line end.
    EXPECT_EQ(tooLong.err.substr(0, tooLong.err.find('\n')),
              "moltara-check: Title is 256 characters long; a tape holds at most 255");
}

TEST(CliTapeOptions, WithoutThemTheImagesAreTheTwoBlocksAsBefore)
{
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    ASSERT_EQ(runCheck(folder, {"--tap", "o.tap", "--tzx", "o.tzx", "--wav", "o.wav", "l.txt"}).status, 0);
    const ImageSettings plain;
    // A TAP block is a two-byte length, a flag, the data and a checksum. The 17-byte header makes
    // 21 bytes and the 20 code bytes make 24, together 45.
    EXPECT_EQ(folder.read("o.tap").size(), 20u + 25);
    // TZX opens with 10 bytes and puts 5 before each block's flag: 10 + 24 + 27 = 61.
    EXPECT_EQ(folder.read("o.tzx").size(), 20u + 41);
    EXPECT_EQ(folder.read("o.tap"), expectedImage(ImageKind::Tap, plain));
    EXPECT_EQ(folder.read("o.wav"), expectedImage(ImageKind::Wav, plain));
}

// The message is held without the program's name in front and the line end behind; the test adds
// both.
struct Refusal {
    std::vector<std::string> args;
    std::string message;
};

class CliTapeRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(CliTapeRefusals, ExitTwoAndNothingWritten)
{
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    // The case's options come after these, so its --wav o.tap is the second --wav and is refused
    // as a repeat. All three outputs are asked for, so that a file written before the refusal
    // would be noticed.
    std::vector<std::string> args = {"--tap", "o.tap", "--tzx", "o.tzx", "--wav", "o.wav"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    args.push_back("l.txt");
    const CheckRun run = runCheck(folder, args);
    // The message below is compared with its line end, so one that lacks it fails as well.
    EXPECT_EQ(run.status, 2);
    // Mistyped options also get the hint to --help on a second line.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), "moltara-check: " + GetParam().message + "\n");
    for (const char* name : {"o.tap", "o.tzx", "o.wav"})
        EXPECT_FALSE(folder.exists(name)) << name;
}

// The numbers sit at the edges. 23999 is one below the lowest start for a loader. 65530 is within
// the loader's range, but 20 bytes from there end at 65550. From 65517 they end at 65537, one too
// many, where 65516 would just fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTapeRefusals,
    ::testing::Values(
        Refusal{{"--loader", "--start", "16384"},
                "Start address 16384 cannot be loaded by a BASIC loader: it must be from 24000 to 65535"},
        Refusal{{"--loader", "--start", "23999"},
                "Start address 23999 cannot be loaded by a BASIC loader: it must be from 24000 to 65535"},
        Refusal{{"--loader", "--start", "65530"}, "The code from start address 65530 does not fit below 65536"},
        // 20 bytes from 65535, or from 65517, cannot load where the header says, loader or not.
        Refusal{{"--start", "65535"}, "The code from start address 65535 does not fit below 65536"},
        Refusal{{"--start", "65517"}, "The code from start address 65517 does not fit below 65536"},
        Refusal{{"--loader", "--run", "70000"}, "--run 70000: the run address must be between 0 and 65535"},
        Refusal{{"--loader", "--run", "-1"}, "--run -1: the run address must be between 0 and 65535"},
        Refusal{{"--loader", "--run", "32768abc"}, "--run 32768abc: not a number (decimal, $hex or %binary)"},
        Refusal{{"--run", "32768"}, "--run needs --loader"},
        Refusal{{"--year", "MCMLXXXIV"}, "Year must be a number of up to four digits: MCMLXXXIV"},
        Refusal{{"--title", std::string(256, 'T')}, "Title is 256 characters long; a tape holds at most 255"},
        Refusal{{"--comment", std::string(300, 'c')}, "Comment is 300 characters long; a tape holds at most 255"},
        Refusal{{"--title", "a", "--title", "b"}, "--title given more than once"},
        Refusal{{"--wav", "o.tap"}, "--wav given more than once"}));

} // namespace
