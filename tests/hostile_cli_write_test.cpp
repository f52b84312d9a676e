/*
 * Checks what the command-line checker leaves behind when it cannot write its output. The disk
 * tests share one order: mount a small disk or skip, put the old file on it, fill the remaining
 * room, run the checker, then compare status 2, the exact error, the old bytes and the names left.
 * The old file has to go on before fill(), since there is no room for it afterwards. The last test
 * needs no mount: its targets are a path in a missing folder and a folder.
 */
#include "as_nobody.h"
#include "cli_run.h"
#include "hostile_full_disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kListing = listingText({goodLine(1, 0), goodLine(2, 0)});
const std::string kOld = "old contents, not to be harmed\r\n";

void putFile(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement; the
    // bytes are in the file before a caller goes on to fill the disk.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class HostileCliFullDisk : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileCliFullDisk, TheWriteFailsAndTheOldFileIsIntact)
{
    SmallDisk disk;
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "no full disk to write to: " << disk.skipReason();
    TempFolder folder;
    // The listing lies in the ordinary temporary folder, so reading it does not depend on the full
    // disk; the output is what goes there.
    folder.write("l.txt", kListing);
    const std::string target = disk.path("target");
    putFile(target, kOld);
    ASSERT_TRUE(disk.fill());

    const CheckRun run = runCheck(folder, {GetParam(), target, "l.txt"});

    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write " + target + ": No space left on device\n");
    EXPECT_EQ(fileBytes(target), kOld);
    // names() sorts and includes the filler, so any extra entry, such as a half-written temporary
    // file, breaks the equality.
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"filler", "target"})) << "no temporary file is left";
    EXPECT_EQ(folder.read("l.txt"), kListing);
}

INSTANTIATE_TEST_SUITE_P(Outputs, HostileCliFullDisk,
                         ::testing::Values("--write-listing", "--tap", "--tzx", "--bin", "--wav"),
                         [](const auto& info) {
                             // GoogleTest allows no hyphens in test names: "--tap" becomes "tap",
                             // and "--write-listing" needs a spelling of its own because of its
                             // inner hyphen.
                             const std::string option = info.param;
                             return option == "--write-listing" ? std::string("WriteListing") : option.substr(2);
                         });

// Correcting a listing in place on a full disk must not cost the listing.
TEST(HostileCliWrite, InPlaceCorrectionOnAFullDiskKeepsTheListing)
{
    SmallDisk disk;
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "no full disk to write to: " << disk.skipReason();
    TempFolder folder;
    const std::string listing = disk.path("typed.txt");
    // The letters O and l stand where 0 and 1 belong, so a correction would change the bytes (2lOO
    // to 2100). Finding the text as typed afterwards therefore shows that nothing was written over
    // it.
    const std::string typed = "1 3EO232FE5C2lOO5C36OO 639\n";
    putFile(listing, typed);
    ASSERT_TRUE(disk.fill());

    // The same path is output and input, so a target truncated before the write succeeds would
    // lose the one copy of the listing.
    const CheckRun run = runCheck(folder, {"--autocorrect", "--write-listing", listing, listing});

    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write " + listing + ": No space left on device\n");
    EXPECT_EQ(fileBytes(listing), typed);
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"filler", "typed.txt"}));
}

// 1350 lines with bare line ends: written back with CR LF, it takes more room.
std::string longListing()
{
    std::string text;
    // Each LF written back as CR LF adds one byte, 1350 in all, so the new text cannot simply fit
    // into the room the old one takes.
    for (int n = 1; n <= 1350; ++n)
        text += goodLine(n, n * 7) + "\n";
    return text;
}

// Files that keep their place are written in place: other hard links, a
// folder the user may not write, another user's file in a sticky folder. On
// a full disk the old bytes stay, under every name.
struct InPlaceCase {
    const char* name;
    // Empty means the listing itself is the target and is rewritten in place through
    // --write-listing.
    std::vector<std::string> option; // the output option; the target follows it
    const char* target;              // in the disk's root, or in its folder "sub"
    bool hardLinked;
    bool asOrdinaryUser;
    bool ownedByUser; // else root's, with mode 0666
};

// GoogleTest finds this by its name and prints the case's name for the parameter instead of its
// raw bytes.
void PrintTo(const InPlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileCliInPlace : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(HostileCliInPlace, AFullDiskLeavesTheOldFileWhole)
{
    const InPlaceCase& c = GetParam();
    SmallDisk disk;
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "no full disk to write to: " << disk.skipReason();
    TempFolder folder;
    const std::string listing = longListing();
    folder.write("game.txt", listing);
    const std::string target = disk.path(c.target);
    const bool isListing = c.option.empty();
    // rfind with position 0 can match at the start alone, so this is a test for the prefix "sub/".
    // The folder is made by root and stays root's, which keeps an ordinary user from creating
    // files in it.
    if (std::string(c.target).rfind("sub/", 0) == 0)
        std::filesystem::create_directory(disk.path("sub"));
    const std::string old = isListing ? listing : kOld;
    putFile(target, old);
    ::chmod(target.c_str(), 0666);
    // Otherwise the file stays root's, and mode 0666 still lets the user write into it. The disk's
    // root is sticky, so that user may not rename or delete it, which rules out replacing it by a
    // new file.
    if (c.asOrdinaryUser && c.ownedByUser) {
        ASSERT_TRUE(giveToOrdinaryUser(target));
    }
    if (c.hardLinked)
        std::filesystem::create_hard_link(target, disk.path("other"));
    // Taken after the link and folder are made but before the filler exists; the filler is added
    // by hand below. For HardLinkedWav this gives f.wav, filler, other.
    const std::vector<std::string> names = disk.names();
    ASSERT_TRUE(disk.fill());
    if (c.asOrdinaryUser)
        giveToOrdinaryUser(folder);

    std::vector<std::string> args = c.option;
    args.push_back(target);
    // The arguments come out as "--wav TARGET game.txt" for an image and, once the option is put
    // in front below, "--write-listing TARGET TARGET" for a listing.
    args.push_back(isListing ? target : "game.txt");
    if (isListing)
        args.insert(args.begin(), "--write-listing");
    RunSetup setup;
    setup.asOrdinaryUser = c.asOrdinaryUser;
    const CheckRun run = runCheckWith(folder, args, setup);

    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write " + target + ": No space left on device\n");
    EXPECT_EQ(fileBytes(target), old);
    if (c.hardLinked) {
        EXPECT_EQ(fileBytes(disk.path("other")), old);
    }
    std::vector<std::string> after = names;
    after.push_back("filler");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(disk.names(), after) << "no temporary file is left";
    // names() reads the disk's root and does not go into folders, so leftovers in "sub" are
    // counted here: the target must be its one entry.
    if (std::string(c.target).rfind("sub/", 0) == 0) {
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path("sub")), {}), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCliInPlace,
    ::testing::Values(InPlaceCase{"HardLinkedListing", {}, "game.txt", true, false, true},
                      InPlaceCase{"HardLinkedListingOrdinaryUser", {}, "game.txt", true, true, true},
                      InPlaceCase{"HardLinkedWav", {"--wav"}, "f.wav", true, false, true},
                      InPlaceCase{"HardLinkedTapOrdinaryUser", {"--tap"}, "f.tap", true, true, true},
                      InPlaceCase{"WavInRootsFolderOrdinaryUser", {"--wav"}, "sub/f.wav", false, true, true},
                      InPlaceCase{"TapInRootsFolderOrdinaryUser", {"--tap"}, "sub/f.tap", false, true, true},
                      InPlaceCase{"RootsTapInStickyFolderOrdinaryUser", {"--tap"}, "f.tap", false, true, false},
                      InPlaceCase{"RootsBinInStickyFolderOrdinaryUser", {"--bin"}, "f.bin", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileCliWrite, TheListingCannotBeWrittenIntoAMissingFolderOrOverAFolder)
{
    TempFolder folder;
    folder.write("l.txt", kListing);
    std::filesystem::create_directory(folder.root / "sub");
    folder.write("sub/inside", kOld);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {{"no/such/copy.txt", "No such file or directory"}, {"sub", "Is a directory"}};
    // The paths are relative and appear in the error as they were given.
    for (const auto& c : cases) {
        const CheckRun run = runCheck(folder, {"--write-listing", c.path, "l.txt"});
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_EQ(run.err, "moltara-check: Could not write " + c.path + ": " + c.reason + "\n");
    }
    // A failed write must not create the missing parent folders on its way.
    EXPECT_FALSE(folder.exists("no"));
    EXPECT_EQ(folder.read("sub/inside"), kOld);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root / "sub"), {}), 1);
}

} // namespace
