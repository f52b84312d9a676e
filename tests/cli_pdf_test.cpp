/*
 * Runs the built moltara-check on PDF files assembled from page images and compares exit status,
 * both output streams and the files written. The expected code bytes come from typed copies of the
 * same pages, so a test passes only if the pages were recognised correctly and joined in the right
 * order. Where a PDF or its list of pages is refused, the tests also require that no output file
 * was left behind. Each test works in its own TempFolder, whose files the program is given by
 * relative name.
 */
#include "cli_run.h"
#include "page_fixtures.h"
#include "pdf_page_image.h"

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kProse = MOLTARA_OCR_FIXTURES "/prose.png";

// The code block of a TAP image as libspectrum reads it, without its flag and checksum.
std::string tapCode(const std::string& image)
{
    const std::string data = tapDataBlock(image);
    return data.size() >= 2 ? data.substr(1, data.size() - 2) : std::string();
}

// An issue of four pages: prose, the listing's first lines (over a text
// layer that reads other bytes), a page too large to render, the listing's
// last lines.
std::string issue()
{
    // Cutting at a blank row keeps a printed line from being split across the two pages, which
    // would make it unreadable on both.
    const int cut = blankRowNearMiddle(kPage);
    PdfPage first = pdfPageOf(kPage, 0, cut);
    // The hidden line is a valid listing line by itself: FF + 01 = 256 matches its checksum. A
    // program that used the text layer could therefore still report OK, and only the comparison of
    // the code bytes would tell.
    first.hiddenText = "1 0000000000000000FF01 256";
    return pdfFile({pdfPageOf(kProse), first, pageTooLargeToRender(), pdfPageOf(kPage, cut)});
}

TEST(CliPdf, TheChosenPagesAreReadAndJoinedInOrder)
{
    TempFolder folder;
    folder.write("issue.pdf", issue());
    // Pages 1 and 3 are left out, so neither the prose nor the page that cannot be rendered may
    // affect the result.
    const CheckRun run = runCheck(folder, {"--pages", "2,4", "--tap", "code.tap", "issue.pdf"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "issue.pdf: OK, 80 bytes\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(tapCode(folder.read("code.tap")), listingBytes(fixture("page.true.txt")));

    // Joined with the typed rest of the listing.
    folder.write("rest.txt", fixture("page2.true.txt"));
    // With --join the two files count as one listing, which is why a single --bin is accepted for
    // both. --pages applies to the PDF and does not get in the way of the text file beside it.
    const CheckRun joined = runCheck(folder, {"--join", "--pages=2,4", "--bin", "all.bin", "issue.pdf", "rest.txt"});
    ASSERT_EQ(joined.status, 0) << joined.out << joined.err;
    EXPECT_EQ(folder.read("all.bin"), listingBytes(fixture("page.true.txt")) + listingBytes(fixture("page2.true.txt")));

    // A chosen page that cannot be rendered is named; the listing lacks it, so nothing is written.
    const CheckRun lost = runCheck(folder, {"--pages", "2-4", "--tap", "lost.tap", "issue.pdf"});
    EXPECT_EQ(lost.status, 2);
    // The start of the message is searched for and not the whole text, which goes on after the
    // pixel size.
    EXPECT_NE(lost.err.find("moltara-check: cannot read issue.pdf page 3: the page image is 60000 x 60000 pixels"),
              std::string::npos)
        << lost.err;
    EXPECT_FALSE(folder.exists("lost.tap"));
}

TEST(CliPdf, AWrongListOfPagesIsRefusedBeforeAnythingIsRead)
{
    TempFolder folder;
    folder.write("issue.pdf", issue());
    // Some lists have two things wrong and show which is reported: "3-0" runs backwards too, but
    // the page 0 is named first. In "1-3,2" the repeat is found although page 2 is hidden in a
    // range. Seven digits count as no list of pages at all, not as a page the file lacks.
    const struct {
        const char* pages;
        const char* message;
    } cases[] = {
        {"0", "--pages 0: pages are counted from 1"},
        {"3-0", "--pages 3-0: pages are counted from 1"},
        {"4-2", "--pages 4-2: the range 4-2 runs backwards"},
        {"2,3,2", "--pages 2,3,2: page 2 is named twice"},
        {"1-3,2", "--pages 1-3,2: page 2 is named twice"},
        {"x", "--pages x: not a list of pages, such as 34-35 or 34,36-37"},
        {"", "--pages : not a list of pages, such as 34-35 or 34,36-37"},
        {"2,", "--pages 2,: not a list of pages, such as 34-35 or 34,36-37"},
        {"1,,2", "--pages 1,,2: not a list of pages, such as 34-35 or 34,36-37"},
        {"-2", "--pages -2: not a list of pages, such as 34-35 or 34,36-37"},
        {"2-", "--pages 2-: not a list of pages, such as 34-35 or 34,36-37"},
        {"2 3", "--pages 2 3: not a list of pages, such as 34-35 or 34,36-37"},
        {"1234567", "--pages 1234567: not a list of pages, such as 34-35 or 34,36-37"},
    };
    for (const auto& c : cases) {
        const CheckRun run = runCheck(folder, {"--tap", "code.tap", std::string("--pages=") + c.pages, "issue.pdf"});
        EXPECT_EQ(run.status, 2) << c.pages;
        EXPECT_EQ(run.out, "") << c.pages;
        EXPECT_EQ(run.err,
                  std::string("moltara-check: ") + c.message + "\nTry 'moltara-check --help' for more information.\n")
            << c.pages;
        EXPECT_FALSE(folder.exists("code.tap")) << c.pages;
    }

    folder.write("page.png", fixture("page.png"));
    // The image is a readable listing by itself; the run fails because --pages has no PDF to apply
    // to.
    const CheckRun noPdf = runCheck(folder, {"--pages", "1", "page.png"});
    EXPECT_EQ(noPdf.status, 2);
    EXPECT_EQ(noPdf.err, "moltara-check: --pages chooses pages of a PDF file, and no listing is one\n");
}

TEST(CliPdf, APdfThatCannotBeReadIsNamedWithWhyAndNothingIsWritten)
{
    TempFolder folder;
    const std::string good = pdfFile({pdfPageOf(kPage)});
    // The first case is a correct listing under a PDF name and must still be refused. The second
    // keeps the first third of the file, and so loses the cross-reference table at its end. An
    // empty pages field means that the option is left out.
    const struct {
        std::string bytes;
        const char* pages;
        std::string reason;
    } cases[] = {
        {"1 3E0232FE5C21005C3600 639\n", "", "not a PDF file"},
        {good.substr(0, good.size() / 3), "", "a damaged PDF file that cannot be read"},
        {pdfFile({pdfPageOf(kPage)}, {true}), "", "an encrypted PDF file, which needs a password"},
        {pdfFile({}), "", "a PDF file without pages"},
        {good, "1,2", "there is no page 2 (the file has 1 page)"},
        {issue(), "2,40", "there is no page 40 (the file has 4 pages)"},
    };
    for (const auto& c : cases) {
        folder.write("in.pdf", c.bytes);
        std::vector<std::string> args = {"--tap", "code.tap", "--write-listing", "read.txt", "in.pdf"};
        // Passing the empty text on would fail as a malformed list of pages, before the PDF is
        // opened.
        if (*c.pages)
            args.insert(args.begin(), {"--pages", c.pages});
        const CheckRun run = runCheck(folder, args);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_EQ(run.out, "") << c.reason;
        EXPECT_EQ(run.err, "moltara-check: cannot read in.pdf: " + c.reason + "\n");
        EXPECT_FALSE(folder.exists("code.tap")) << c.reason;
        EXPECT_FALSE(folder.exists("read.txt")) << c.reason;
    }
}

// Poppler is opened only for a PDF file: without it (here, without the module
// that holds it) text listings are checked as ever, and a PDF gets a message.
TEST(CliPdf, WithoutPopplerOnlyAPdfFails)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.root / "bin");
    const std::filesystem::path program = folder.root / "bin" / "moltara-check";
    // Only the program is copied, so the module is not found beside it.
    std::filesystem::copy_file(MOLTARA_CHECK, program);
    folder.write("issue.pdf", pdfFile({pdfPageOf(kPage)}));
    folder.write("typed.txt", fixture("page.true.txt"));
    const std::string run = "cd '" + folder.root.string() + "' && bin/moltara-check ";
    EXPECT_EQ(std::system((run + "typed.txt > typed.out 2>&1").c_str()), 0) << folder.read("typed.out");
    EXPECT_EQ(folder.read("typed.out"), "typed.txt: OK, 80 bytes\n");
    // std::system returns a wait status, from which the exit code must be extracted; comparing it
    // with 0 directly, as above, works for success alone.
    EXPECT_EQ(WEXITSTATUS(std::system((run + "--tap c.tap issue.pdf > pdf.out 2>&1").c_str())), 2);
    const std::string message = folder.read("pdf.out");
    // rfind with position 0 tests for a prefix. The loader's own reason follows in the brackets
    // and differs between systems.
    EXPECT_EQ(message.rfind("moltara-check: cannot read issue.pdf: PDF files are rendered with Poppler, which could "
                            "not be loaded (",
                            0),
              0u)
        << message;
    EXPECT_FALSE(folder.exists("c.tap"));
}

} // namespace
