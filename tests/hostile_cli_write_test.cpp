#include "cli_run.h"
#include "hostile_full_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string kListing = listingText({goodLine(1, 0), goodLine(2, 0)});
const std::string kOld = "old contents, not to be harmed\r\n";

void putFile(const std::string& path, const std::string& bytes)
{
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
    folder.write("l.txt", kListing);
    const std::string target = disk.path("target");
    putFile(target, kOld);
    ASSERT_TRUE(disk.fill());

    const CheckRun run = runCheck(folder, {GetParam(), target, "l.txt"});

    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write " + target + ": No space left on device\n");
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"filler", "target"})) << "no temporary file is left";
    EXPECT_EQ(folder.read("l.txt"), kListing);
}

INSTANTIATE_TEST_SUITE_P(Outputs, HostileCliFullDisk, ::testing::Values("--write-listing", "--tap", "--tzx", "--bin", "--wav"),
                         [](const auto& info) {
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
    const std::string typed = "1 3EO232FE5C2lOO5C36OO 639\n";
    putFile(listing, typed);
    ASSERT_TRUE(disk.fill());

    const CheckRun run = runCheck(folder, {"--autocorrect", "--write-listing", listing, listing});

    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: Could not write " + listing + ": No space left on device\n");
    EXPECT_EQ(fileBytes(listing), typed);
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"filler", "typed.txt"}));
}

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
    for (const auto& c : cases) {
        const CheckRun run = runCheck(folder, {"--write-listing", c.path, "l.txt"});
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_EQ(run.err, "moltara-check: Could not write " + c.path + ": " + c.reason + "\n");
    }
    EXPECT_FALSE(folder.exists("no"));
    EXPECT_EQ(folder.read("sub/inside"), kOld);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root / "sub"), {}), 1);
}

} // namespace
