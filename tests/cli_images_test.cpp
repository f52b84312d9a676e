/*
 * Runs moltara-check in temporary folders and compares the image files it writes with what
 * buildImage gives for the same bytes, name, start and size. Expected images come from
 * expectedImage, which decodes the shared listing into the global code buffer first. The other
 * tests cover when output must not appear: a bad line ends with status 1, refused arguments and
 * failed writes with status 2, and files that existed before keep their contents.
 */
#include "build_image.h"
#include "cli_run.h"
#include "code_buffer.h"
#include "listing_check.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Thirty bytes with the values 0 to 29. The third line is typed with l for 1, so the images also
// depend on look-alikes being read: l4 is 20, lD is 29, and the sum is 245.
const std::vector<std::string> kListing = {goodLine(1, 0), goodLine(2, 10), "3 l4l5l6l7l8l9lAlBlClD 245"};

// The writers' own image, from a buffer filled as a fresh moltara-check fills it.
std::string expectedImage(const std::string& kind, const std::string& name, int32_t start, int32_t size)
{
    // Zeros matter when size exceeds the 30 decoded bytes: a size of 40 takes in ten bytes past
    // the listing.
    codeBuffer.fill(0);
    const ListingResult result = checkListing(kListing, ListingOptions{});
    EXPECT_TRUE(result.passed());
    std::copy(result.bytes.begin(), result.bytes.end(), codeBuffer.begin());
    ImageSettings settings;
    settings.tapeName = name;
    settings.startAddress = start;
    const ImageKind kinds[] = {ImageKind::Tap, ImageKind::Tzx, ImageKind::Bin};
    const std::string options[] = {"--tap", "--tzx", "--bin"};
    // Position of kind in options, used as index into kinds, so both arrays must keep the same
    // order and kind must be one of the three.
    const auto k = std::find(std::begin(options), std::end(options), kind) - std::begin(options);
    return buildImage(kinds[k], settings, *codeBufferBytes(size));
}

// Extra arguments and the name, start and size they should lead to; with no arguments these are
// the program's defaults.
struct ImageCase {
    std::vector<std::string> settings;
    std::string name;
    int32_t start;
    int32_t size;
};

class EachImage : public ::testing::TestWithParam<ImageCase> {};

// Each kind gets a fresh folder and the same neutral file name, so the format can follow only from
// the option.
TEST_P(EachImage, IsTheWritersOwnOutput)
{
    const ImageCase& c = GetParam();
    for (const std::string kind : {"--tap", "--tzx", "--bin"}) {
        TempFolder folder;
        folder.write("l.txt", listingText(kListing));
        std::vector<std::string> args{kind, "out.img"};
        args.insert(args.end(), c.settings.begin(), c.settings.end());
        args.push_back("l.txt");

        const CheckRun run = runCheck(folder, args);
        EXPECT_EQ(run.status, 0) << kind << run.err;
        EXPECT_EQ(run.out, "l.txt: OK, 30 bytes\n");
        EXPECT_EQ(folder.read("out.img"), expectedImage(kind, c.name, c.start, c.size)) << kind;
    }
}

// Covers $ for hexadecimal ($8000 is 32768), % for binary (%101000 is 40), values after = or as
// the next argument, and shortened option names. Size 25 cuts the last five bytes, 40 pads with
// ten zeros, and $FFD8 + 40 is exactly 65536.
INSTANTIATE_TEST_SUITE_P(Cases, EachImage,
                         ::testing::Values(ImageCase{{}, "HexBlock", 24576, 30},
                                           ImageCase{{"--start", "$8000", "--name", "A much longer name", "--size",
                                                      "25"},
                                                     "A much longer name",
                                                     32768,
                                                     25},
                                           ImageCase{{"--name=", "--start=$FFD8", "--size", "%101000"}, "", 65496, 40},
                                           ImageCase{{"--st=1", "--si=$1E", "--na=GAME"}, "GAME", 1, 30},
                                           ImageCase{{"--size", "0"}, "HexBlock", 24576, 0}));

TEST(CliImages, BinHoldsTheCheckedBytesAlone)
{
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    // A BIN holds no address: any start leaves it as it is.
    ASSERT_EQ(runCheck(folder, {"--bin", "o.bin", "--size", "32", "--start", "65535", "l.txt"}).status, 0);
    std::string bytes;
    for (int k = 0; k < 30; ++k)
        bytes += static_cast<char>(k); // line 3 reads l as 1: 0x14 to 0x1D
    // The size asked for is 32, two more than the listing holds, so two zeros follow.
    bytes += std::string(2, '\0');
    EXPECT_EQ(folder.read("o.bin"), bytes);
}

TEST(CliImages, AllThreeAtOnce)
{
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    const CheckRun run = runCheck(folder, {"--bin", "o.bin", "--tzx", "o.tzx", "--tap", "o.tap", "l.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("o.tap"), expectedImage("--tap", "HexBlock", 24576, 30));
    EXPECT_EQ(folder.read("o.tzx"), expectedImage("--tzx", "HexBlock", 24576, 30));
    // Name and start are of no matter here, since a BIN holds neither.
    EXPECT_EQ(folder.read("o.bin"), expectedImage("--bin", "", 0, 30));
}

// --all checks past the bad line but does not make the listing acceptable: the wrong checksum (1
// instead of 639) still keeps both images from being written.
TEST(CliImages, NothingIsWrittenForAListingWithABadLine)
{
    TempFolder folder;
    folder.write("bad.txt", listingText({goodLine(1, 0), "2 3E0232FE5C21005C3600 1"}));
    folder.write("old.tap", "old");
    const CheckRun run = runCheck(folder, {"--all", "--tap", "old.tap", "--bin", "new.bin", "bad.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(folder.read("old.tap"), "old");
    EXPECT_FALSE(folder.exists("new.bin"));
}

// The message is given without the program's name, which the test puts in front.
struct Refusal {
    std::vector<std::string> args;
    std::string message;
};

class CliRefusals : public ::testing::TestWithParam<Refusal> {};

// Status 2 sets a refusal apart from the 1 of a bad listing. Standard output must stay empty, so
// the refusal comes before a listing is reported on. The listing is read back because one case
// names it as an output.
TEST_P(CliRefusals, ExitTwoBeforeAnythingIsWritten)
{
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    folder.write("m.txt", listingText(kListing));
    folder.write("o.tap", "old");
    const CheckRun run = runCheck(folder, GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "moltara-check: " + GetParam().message + "\n");
    EXPECT_EQ(folder.read("o.tap"), "old");
    EXPECT_FALSE(folder.exists("o.bin"));
    EXPECT_EQ(folder.read("l.txt"), listingText(kListing));
}

// Every case names o.bin as an output, so a refusal that came too late would leave that file
// behind. Size 65534 would fit a BIN, but the tape asked for beside it lowers the limit to 65533.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusals,
    ::testing::Values(
        Refusal{{"--bin", "o.bin", "--tap", "o.tap", "--size", "65534", "l.txt"},
                "--size 65534: the size must be between 0 and 65533 bytes for a tape"},
        Refusal{{"--bin", "o.bin", "--size", "65537", "l.txt"},
                "--size 65537: the size must be between 0 and 65536 bytes"},
        Refusal{{"--bin", "o.bin", "--size", "-1", "l.txt"}, "--size -1: the size must be between 0 and 65536 bytes"},
        Refusal{{"--tzx", "o.bin", "--size", "-1", "l.txt"},
                "--size -1: the size must be between 0 and 65533 bytes for a tape"},
        Refusal{{"--bin", "o.bin", "l.txt", "m.txt"}, "--tap, --tzx, --bin and --write-listing take a single listing"},
        Refusal{{"--write-listing", "o.bin", "l.txt", "m.txt"},
                "--tap, --tzx, --bin and --write-listing take a single listing"},
        Refusal{{"--bin", "o.bin", "--tap", "l.txt", "l.txt"}, "--tap would overwrite the listing l.txt"},
        Refusal{{"--bin", "o.bin", "--tap", ".", "l.txt"}, "Could not write .: Is a directory"}));

// A name as long as a name may be: the temporary file beside it cannot be
// made, which fails the write even for root.
// A file larger than the process may write fails while it is written: the
// old file stays and no other output is written.
TEST(CliImages, AFailedWriteLeavesTheOldFileIntact)
{
    TempFolder folder;
    folder.write("l.txt", listingText(kListing));
    folder.write("old.wav", "old image");
    RunSetup setup;
    // Enough for the small TAP but not for the WAV, so just one of the two outputs fails.
    setup.fileSizeLimit = 4096;
    const CheckRun run = runCheckWith(folder, {"--tap", "o.tap", "--wav", "old.wav", "l.txt"}, setup);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "l.txt: OK, 30 bytes\n");
    EXPECT_EQ(run.err, "moltara-check: Could not write old.wav: File too large\n");
    EXPECT_EQ(folder.read("old.wav"), "old image");
    EXPECT_FALSE(folder.exists("o.tap")) << "no output is written when one cannot be";
    // Only l.txt and old.wav are left, so no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root), {}), 2);
}

// The listing comes from standard input, named by "-", so the missing folder is the only thing
// that can fail.
TEST(CliImages, AWriteIntoAMissingFolderFails)
{
    TempFolder folder;
    const CheckRun run = runCheck(folder, {"--tzx", "no/such/o.tzx", "-"}, listingText(kListing));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write no/such/o.tzx: No such file or directory\n");
}

} // namespace
