/*
 * Takes scanned pages through the whole program: image file to recognised text, check, repair, and
 * listing, image or tape file. The fixtures pair a picture with its true listing, and the tests
 * compare bytes with that truth, since a line could satisfy its checksum and still be misread. The
 * name of an input decides whether it is read as a picture or as text, so both kinds can be mixed
 * in one run. Further tests cover the order of reports when pages are read in parallel, doubtful
 * readings, and inputs or outputs that are refused.
 */
#include "cli_run.h"
#include "page_fixtures.h"
#include "code_buffer.h"
#include "listing_check.h"
#include "listing_file.h"
#include "page_image.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>
#include <libspectrum.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(PageImageName, KnowsTheImageExtensionsInAnyCase)
{
    for (const char* name : {"p.png", "P.PNG", "a/b.jpg", "x.JPeg", "s.tif", "s.TIFF", "s.pnm", "s.pgm"})
        EXPECT_TRUE(isPageImageName(name)) << name;
    // Only the extension of the last path component counts: a dot in a folder name, a bare png
    // without a dot, or an empty extension does not make a page. The single dash is standard
    // input.
    for (const char* name : {"p.txt", "png", "p.png.txt", "dir.png/listing", "-", "p.gif", "p."})
        EXPECT_FALSE(isPageImageName(name)) << name;
}

TEST(CliOcrPage, ARecognisedPageIsRepairedAndLoadsFromTape)
{
    TempFolder folder;
    // A page of print wear: two lines misread in one character each.
    folder.write("page.jpg", fixture("repair.jpg"));
    const std::string truth = fixture("repair.true.txt");

    // Without --fix the same page must fail; otherwise the repairs below would prove nothing.
    const CheckRun plain = runCheck(folder, {"page.jpg"});
    EXPECT_EQ(plain.status, 1) << "the page needs repairs";

    const CheckRun fixed = runCheck(folder, {"--fix", "--all", "--tap", "page.tap", "--write-listing", "page.txt",
                                             "page.jpg"});
    ASSERT_EQ(fixed.status, 0) << fixed.out << fixed.err;
    EXPECT_NE(fixed.out.find("page.jpg:"), std::string::npos);
    EXPECT_NE(fixed.out.find(": repaired: "), std::string::npos);
    // The written listing passes as it stands, with the true bytes.
    ASSERT_EQ(runCheck(folder, {"--bin", "written.bin", "page.txt"}).status, 0);
    EXPECT_EQ(folder.read("written.bin"), listingBytes(truth));

    const std::string block = tapDataBlock(folder.read("page.tap"));
    // A tape block wraps the data in a flag byte in front and a checksum byte behind, hence two
    // bytes more, and the comparison below leaves out the first and the last.
    ASSERT_EQ(block.size(), listingBytes(truth).size() + 2);
    EXPECT_EQ(block.substr(1, block.size() - 2), listingBytes(truth));
}

// Scanned askew either way, the clean page still gives its true bytes.
TEST(CliOcrPage, APageScannedAskewGivesItsTrueBytes)
{
    TempFolder folder;
    PIX* page = pixRead(MOLTARA_OCR_FIXTURES "/page.png");
    ASSERT_NE(page, nullptr);
    for (const float degrees : {3.0f, -5.0f}) {
        // The angle is in radians, so 3 degrees become about 0.052. Passing the page's width and
        // height lets Leptonica enlarge the canvas, so that the turned corners are not cut off,
        // and the new area is filled with white like paper.
        PIX* askew = pixRotate(page, degrees * 3.14159265f / 180, L_ROTATE_AREA_MAP, L_BRING_IN_WHITE,
                               pixGetWidth(page), pixGetHeight(page));
        ASSERT_EQ(pixWrite(folder.path("askew.png").c_str(), askew, IFF_PNG), 0);
        pixDestroy(&askew);
        const CheckRun run = runCheck(folder, {"--all", "--autocorrect", "--fix", "--bin", "askew.bin", "askew.png"});
        EXPECT_EQ(run.status, 0) << degrees << ": " << run.out << run.err;
        EXPECT_EQ(folder.read("askew.bin"), listingBytes(fixture("page.true.txt"))) << degrees;
    }
    // The upright page is the source for both angles, so it is released only after the loop.
    pixDestroy(&page);
}

// Worn pages: lines that one edit mends, as their second reading confirms,
// and on the last page lines too worn to be sure of, which stay bad.
TEST(CliOcrPage, OnAWornPageEveryLineThatPassesHasItsTrueBytes)
{
    // Every line of the first two is read, or repaired, to its true bytes.
    const struct {
        std::string page;
        bool allRead;
    } pages[] = {{"worn", true}, {"worn2", true}, {"doubtful", false}};
    for (const auto& [page, allRead] : pages) {
        TempFolder folder;
        folder.write("worn.jpg", fixture(page + ".jpg"));
        const std::string truth = listingBytes(fixture(page + ".true.txt"));
        const CheckRun run = runCheck(folder, {"--fix", "--all", "--write-listing", "worn.txt", "worn.jpg"});
        // A page with lines that stay bad ends with status 1, but its listing is still written and
        // examined below.
        EXPECT_EQ(run.status, allRead ? 0 : 1) << page;
        if (page == "worn2") {
            EXPECT_NE(run.out.find(": repaired: "), std::string::npos) << run.out;
        }

        // With --all every good line is decoded to its place in the code buffer.
        const std::vector<std::string> lines = splitListingText(folder.read("worn.txt"));
        ListingOptions all;
        all.all = true;
        // The faults used below come from checking the written text again, without repairs, so
        // each line is judged by what was actually saved.
        const ListingResult result = checkListing(lines, all);
        // Ten bytes to a line: a lost or extra line would shift all later comparisons and could
        // make the offsets below run past the truth, so the test stops here.
        ASSERT_EQ(lines.size() * 10, truth.size()) << page;
        int passing = 0;
        for (int line = 1; line <= static_cast<int>(lines.size()); ++line) {
            const bool bad = std::any_of(result.faults.begin(), result.faults.end(),
                                         [&](const LineFault& f) { return f.line == line; });
            if (bad)
                continue;
            ++passing;
            const std::string bytes(reinterpret_cast<const char*>(result.bytes.data()) + 10 * (line - 1), 10);
            EXPECT_EQ(bytes, truth.substr(10 * static_cast<std::size_t>(line - 1), 10)) << page << " line " << line;
        }
        // If every line were bad, the loop would compare nothing and pass, so at least one good
        // line is required.
        EXPECT_GT(passing, 0) << page;
        if (allRead) {
            EXPECT_EQ(passing, static_cast<int>(lines.size())) << page;
        }
    }
}

TEST(CliOcrPage, JoinedPagesMakeOneListing)
{
    TempFolder folder;
    folder.write("one.png", fixture("page.png"));
    folder.write("two.txt", fixture("page2.true.txt"));
    // A picture and a text file are joined. The second must carry on the line numbers of the
    // first, or the check would fail.
    const CheckRun run = runCheck(folder, {"--fix", "--join", "--bin", "all.bin", "one.png", "two.txt"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(folder.read("all.bin"), listingBytes(fixture("page.true.txt")) + listingBytes(fixture("page2.true.txt")));
}

TEST(CliOcrPage, PagesReadAtOnceAreReportedInTheirOrder)
{
    TempFolder folder;
    folder.write("a.png", fixture("page.png"));
    folder.write("b.jpg", fixture("worn.jpg"));
    folder.write("c.txt", fixture("page2.true.txt"));
    // The order is not alphabetical, so sorted names would be noticed, and the text file between
    // two pictures may well be ready before the page in front of it.
    const std::vector<std::string> listings = {"--all", "b.jpg", "c.txt", "a.png", "gone.png"};
    std::vector<std::string> one = {"-j", "1"}, three = {"-j", "3"};
    one.insert(one.end(), listings.begin(), listings.end());
    three.insert(three.end(), listings.begin(), listings.end());
    const CheckRun serial = runCheck(folder, one);
    const CheckRun parallel = runCheck(folder, three);
    EXPECT_EQ(parallel.status, 2) << "the missing page";
    // The run with one job is the reference: more jobs may change neither the reports nor the
    // messages, down to the byte.
    EXPECT_EQ(parallel.out, serial.out);
    EXPECT_EQ(parallel.err, serial.err);
    const std::size_t worn = parallel.out.find("b.jpg:"), text = parallel.out.find("c.txt:"),
                      clean = parallel.out.find("a.png:");
    EXPECT_LT(worn, text) << parallel.out;
    EXPECT_LT(text, clean) << parallel.out;
    // A text that is not found has the largest possible position, which would satisfy the
    // comparison just above, so the last report is checked for separately.
    EXPECT_NE(clean, std::string::npos) << parallel.out;
}

TEST(CliOcrPage, ADoubtfulReadingIsABadLineOnThePageOnly)
{
    TempFolder folder;
    folder.write("worn.jpg", fixture("doubtful.jpg"));
    const CheckRun page = runCheck(folder, {"--all", "--json", "--write-listing", "read.txt", "worn.jpg"});
    EXPECT_EQ(page.status, 1);
    const std::string doubt = "\"message\":\"Doubtful reading in line ";
    const std::size_t at = page.out.find(doubt);
    ASSERT_NE(at, std::string::npos) << page.out;
    // The search starts at the doubtful message, so an orange fault listed earlier cannot satisfy
    // it.
    EXPECT_NE(page.out.find("\"colour\":\"orange\"", at), std::string::npos) << page.out;

    // Written as read; typed in, the same lines get no doubt.
    const CheckRun typed = runCheck(folder, {"--all", "--json", "read.txt"});
    EXPECT_EQ(typed.out.find("Doubtful"), std::string::npos) << typed.out;
    // Two characters after the phrase are taken and cut at a colon: "7:" gives 7, while "12" stays
    // as it is.
    const std::string line = page.out.substr(at + doubt.size(), 2);
    EXPECT_EQ(typed.out.find("\"line\":" + line.substr(0, line.find(':'))), std::string::npos)
        << "the doubtful line passes as text: " << typed.out;
}

TEST(CliOcrPage, AFileThatIsNoImageIsRefused)
{
    TempFolder folder;
    // The content is a right listing line, but the extension makes it a page; the program does not
    // fall back to reading it as text.
    folder.write("fake.png", "1 3E0232FE5C21005C3600 639\n");
    const CheckRun fake = runCheck(folder, {"fake.png"});
    EXPECT_EQ(fake.status, 2);
    EXPECT_EQ(fake.out, "");
    EXPECT_EQ(fake.err, "moltara-check: cannot read fake.png: not a page image that can be read\n");

    // A missing file is told apart from a damaged one by the system's own reason in the message.
    const CheckRun missing = runCheck(folder, {"gone.jpg"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "moltara-check: cannot read gone.jpg: No such file or directory\n");
}

TEST(CliOcrPage, WritingTheListingOverThePageIsRefused)
{
    TempFolder folder;
    folder.write("page.png", fixture("page.png"));
    // A text listing may be replaced in place, but here the output would destroy the scan, so the
    // run is refused and the picture must remain unchanged.
    const CheckRun run = runCheck(folder, {"--write-listing", "page.png", "page.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moltara-check: --write-listing would overwrite the listing page.png\n");
    EXPECT_EQ(folder.read("page.png"), fixture("page.png"));
}

} // namespace
