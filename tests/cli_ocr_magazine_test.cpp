#include "cli_run.h"
#include "page_fixtures.h"
#include "listing_check.h"
#include "listing_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

// Listings as magazines print them: among a running head, a heading, prose
// columns, a caption and a BASIC loader; in two columns; over two pages.
namespace {

TEST(CliMagazinePage, TheListingIsFoundAmongTheOtherTextOfThePage)
{
    // The listing's box stands beside a column of prose, a loader above its lines.
    TempFolder folder;
    folder.write("page.png", fixture("magazine.png"));
    const CheckRun run = runCheck(folder, {"--bin", "page.bin", "page.png"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "page.png: OK, 60 bytes\n");
    EXPECT_NE(run.err.find("moltara-check: page.png: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" lines of other text left out\n"), std::string::npos) << run.err;
    EXPECT_EQ(folder.read("page.bin"), listingBytes(fixture("magazine.true.txt")));
}

TEST(CliMagazinePage, ListingColumnsSideBySideAreReadOneAfterTheOther)
{
    // Three lines in each column: all six, in the order of their numbers, and
    // each line the check lets pass with its true values (a misread one is
    // flagged, never cut or taken wrong).
    TempFolder folder;
    folder.write("page.png", fixture("two-columns.png"));
    const CheckRun run = runCheck(folder, {"--all", "--fix", "--write-listing", "page.txt", "page.png"});
    const std::string truth = listingBytes(fixture("two-columns.true.txt"));
    const std::vector<std::string> lines = splitListingText(folder.read("page.txt"));
    ASSERT_EQ(lines.size() * 10, truth.size()) << "a line lost or one more: " << run.out;
    // The values are the check's own, as it reads the line (a 0 read as O included).
    ListingOptions all;
    all.all = true;
    const ListingResult result = checkListing(lines, all);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(lines[k].substr(0, lines[k].find(' ')), n) << lines[k];
        if (run.out.find("page.png:" + n + ": ") == std::string::npos) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(result.bytes.data()) + 10 * k, 10),
                      truth.substr(10 * k, 10))
                << lines[k];
        }
    }
}

TEST(CliMagazinePage, APageThatContinuesAListingSaysWhereItStarts)
{
    TempFolder folder;
    folder.write("page1.png", fixture("magazine.png"));
    folder.write("page2.png", fixture("continued.png"));
    const CheckRun alone = runCheck(folder, {"--all", "--tap", "page2.tap", "page2.png"});
    EXPECT_EQ(alone.status, 1) << alone.out << alone.err;
    EXPECT_EQ(alone.out, "page2.png:1: page2.png starts at listing line 7: add the pages before it\n");
    EXPECT_FALSE(folder.exists("page2.tap"));

    const CheckRun joined = runCheck(folder, {"--join", "--bin", "all.bin", "page1.png", "page2.png"});
    ASSERT_EQ(joined.status, 0) << joined.out << joined.err;
    EXPECT_EQ(folder.read("all.bin"),
              listingBytes(fixture("magazine.true.txt")) + listingBytes(fixture("continued.true.txt")));
}

TEST(CliMagazinePage, TwoListingsOnOnePageAreNeverTakenForOne)
{
    // Two programs numbered from 1 (magazine.png above page.png), with prose
    // between them: the prose is no listing line, and the second program's
    // first line fails its number, so nothing is written.
    TempFolder folder;
    folder.write("page.png", fixture("two-listings.png"));
    const CheckRun run = runCheck(folder, {"--all", "--tap", "page.tap", "--write-listing", "page.txt", "page.png"});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("*** Wrong line number in line "), std::string::npos) << run.out;
    EXPECT_FALSE(folder.exists("page.tap"));
    std::istringstream written(folder.read("page.txt"));
    int lines = 0;
    for (std::string line; std::getline(written, line); ++lines)
        EXPECT_TRUE(!line.empty() && line[0] >= '0' && line[0] <= '9') << "other text taken: " << line;
    EXPECT_GE(lines, 10) << run.out;
}

} // namespace
