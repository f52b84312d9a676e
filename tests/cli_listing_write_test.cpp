/*
 * Runs the command-line checker on misread listings and compares the file that --write-listing
 * leaves behind, byte for byte, with the expected text. Each test fills its own TempFolder, runs
 * the program through runCheck or runCheckWith, and then looks at the exit status, the printed
 * report and the files. A listing that passes gives status 0, one with a fault 1, and a file that
 * cannot be written 2. kTyped is the shared misread input and kCorrected is what autocorrection
 * must make of it.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

namespace {

// LF line ends, an empty line, and text after the checksum.
const std::string kTyped = "1 3EO232FE5C2lOO5C36OO 639 first\n\n"
                           "2 3E0232FE5C21005C3600 639\n"
                           "3 SSSSOOOOOOOOOOOOOOOO 170\n";
const std::string kCorrected = "1 3E0232FE5C21005C3600 639\r\n"
                               "2 3E0232FE5C21005C3600 639\r\n"
                               "3 55550000000000000000 170\r\n";

TEST(CliListingWrite, AutocorrectWritesTheCorrectedListingOnlyWhereAsked)
{
    TempFolder folder;
    folder.write("typed.txt", kTyped);

    const CheckRun checked = runCheck(folder, {"--autocorrect", "typed.txt"});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, "typed.txt: autocorrected 26 characters\ntyped.txt: OK, 30 bytes\n");
    EXPECT_EQ(folder.read("typed.txt"), kTyped) << "the listing is not changed without --write-listing";

    const CheckRun written = runCheck(folder, {"--autocorrect", "--write-listing", "fixed.txt", "typed.txt"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(folder.read("fixed.txt"), kCorrected);
    EXPECT_EQ(folder.read("typed.txt"), kTyped);

    // The written listing passes as it stands.
    EXPECT_EQ(runCheck(folder, {"fixed.txt"}).out, "fixed.txt: OK, 30 bytes\n");
}

TEST(CliListingWrite, InPlaceAndFromStandardInput)
{
    TempFolder folder;
    folder.write("typed.txt", kTyped);
    // Input and output are the same file, so the listing has to be read in full before it is
    // replaced.
    EXPECT_EQ(runCheck(folder, {"--write-listing", "typed.txt", "--autocorrect", "typed.txt"}).status, 0);
    EXPECT_EQ(folder.read("typed.txt"), kCorrected);

    const CheckRun piped = runCheck(folder, {"--json", "--autocorrect", "--write-listing", "piped.txt", "-"}, kTyped);
    EXPECT_EQ(piped.out,
              "{\"file\":\"-\",\"ok\":true,\"lines\":3,\"codeLength\":30,\"autocorrected\":26,\"errors\":[]}\n");
    EXPECT_EQ(folder.read("piped.txt"), kCorrected);
}

TEST(CliListingWrite, WithoutAutocorrectTheListingIsWrittenAsSaveTextWritesIt)
{
    TempFolder folder;
    folder.write("typed.txt", kTyped);
    const CheckRun run = runCheck(folder, {"--write-listing", "copy.txt", "typed.txt"});
    EXPECT_EQ(run.status, 0);
    // The check accepts the lookalike letters without changing them, so they stay, as does the
    // text after the checksum. Only the empty line goes, and each LF becomes CR LF.
    EXPECT_EQ(folder.read("copy.txt"),
              "1 3EO232FE5C2lOO5C36OO 639 first\r\n2 3E0232FE5C21005C3600 639\r\n"
              "3 SSSSOOOOOOOOOOOOOOOO 170\r\n");
}

TEST(CliListingWrite, ABadLineStillGetsTheLinesCorrectedSoFar)
{
    TempFolder folder;
    folder.write("typed.txt", "1 3EO232FE5C2lOO5C36OO 639\n2 OO 0\n3 SSSSOOOOOOOOOOOOOOOO 170\n");

    const CheckRun first = runCheck(folder, {"--autocorrect", "--write-listing", "a.txt", "typed.txt"});
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.out, "typed.txt: autocorrected 8 characters\ntyped.txt:2: Wrong Hex length in line 2\n");
    EXPECT_EQ(folder.read("a.txt"), "1 3E0232FE5C21005C3600 639\r\n2 00 0\r\n3 SSSSOOOOOOOOOOOOOOOO 170\r\n");

    const CheckRun all = runCheck(folder, {"--all", "--autocorrect", "--write-listing", "b.txt", "typed.txt"});
    EXPECT_EQ(all.out, "typed.txt: autocorrected 28 characters\ntyped.txt:2: Wrong Hex length in line 2\n");
    EXPECT_EQ(folder.read("b.txt"), "1 3E0232FE5C21005C3600 639\r\n2 00 0\r\n3 55550000000000000000 170\r\n");
}

// The corrected listing (84 bytes) is larger than the process may write, the
// image (30 bytes) is not.
TEST(CliListingWrite, AFailedWriteLeavesTheOldListingIntact)
{
    TempFolder folder;
    folder.write("typed.txt", kTyped);
    folder.write("old.txt", "old listing");
    RunSetup setup;
    setup.fileSizeLimit = 64;
    const CheckRun run = runCheckWith(folder,
                                      {"--autocorrect", "--write-listing", "old.txt", "--bin", "o.bin", "typed.txt"},
                                      setup);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write old.txt: File too large\n");
    EXPECT_EQ(folder.read("old.txt"), "old listing");
    // The image would fit within the limit, so its absence shows that the run stopped at the
    // listing, which is written first.
    EXPECT_FALSE(folder.exists("o.bin")) << "nothing more is written after a failure";
}

} // namespace
