#include "cli_run.h"
#include "page_fixtures.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";

uint32_t readWord(const std::string& bytes, std::size_t at, int size)
{
    uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
}

void writeWord(std::string& bytes, std::size_t at, int size, uint32_t value)
{
    for (int k = 0; k < size; ++k, value >>= 8)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value & 0xFF);
}

// Points every strip of page n (from 0) of a little-endian TIFF past the end
// of the file: the page is still listed, but its picture cannot be decoded.
void breakTiffPage(std::string& tiff, int n)
{
    ASSERT_EQ(tiff.substr(0, 2), "II");
    std::size_t ifd = readWord(tiff, 4, 4);
    for (int k = 0; k < n; ++k)
        ifd = readWord(tiff, ifd + 2 + 12 * readWord(tiff, ifd, 2), 4);
    const uint32_t entries = readWord(tiff, ifd, 2);
    for (uint32_t e = 0; e < entries; ++e) {
        const std::size_t entry = ifd + 2 + 12 * e;
        if (readWord(tiff, entry, 2) != 273) // StripOffsets
            continue;
        const int size = readWord(tiff, entry + 2, 2) == 3 ? 2 : 4;
        const uint32_t count = readWord(tiff, entry + 4, 4);
        const std::size_t values = count * static_cast<uint32_t>(size) <= 4 ? entry + 8 : readWord(tiff, entry + 8, 4);
        for (uint32_t s = 0; s < count; ++s)
            writeWord(tiff, values + s * static_cast<std::size_t>(size), size, size == 2 ? 0xFFF0 : 0x7FFFFFF0);
        return;
    }
    FAIL() << "no StripOffsets in page " << n;
}

// The clean test page twice in one TIFF, as Leptonica writes it: each page's
// header after its picture.
std::string twoPageTiff(const TempFolder& folder)
{
    const std::string path = folder.path("made.tif");
    PIX* pix = pixRead(kPage.c_str());
    EXPECT_NE(pix, nullptr);
    for (const char* mode : {"w", "a"})
        EXPECT_EQ(pixWriteTiff(path.c_str(), pix, IFF_TIFF_ZIP, mode), 0);
    pixDestroy(&pix);
    return folder.read("made.tif");
}

// The same, the second copy broken.
std::string tiffWithABrokenPage(const TempFolder& folder)
{
    std::string tiff = twoPageTiff(folder);
    breakTiffPage(tiff, 1);
    return tiff;
}

// Every line a program prints on standard error is its own.
bool onlyOwnLines(const std::string& err)
{
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("moltara-check: ", 0) != 0)
            return false;
    return true;
}

TEST(CliBadPage, APageThatCannotBeRecognisedIsReportedAndTheOtherPagesChecked)
{
    TempFolder folder;
    folder.write("book.tif", tiffWithABrokenPage(folder));

    // The TIFF alone: its first page is checked, its second reported.
    const CheckRun tiff = runCheck(folder, {"--all", "--tap", "book.tap", "--write-listing", "book.txt", "book.tif"});
    EXPECT_EQ(tiff.status, 2) << tiff.out << tiff.err;
    EXPECT_EQ(tiff.out, "book.tif: not whole, 1 page cannot be read (80 bytes from the others)\n")
        << "a listing that lacks a page is never reported OK";
    // Leptonica's complaint, which it would print itself, is the reason.
    EXPECT_NE(tiff.err.find("moltara-check: cannot read book.tif page 2: a damaged TIFF image (Bad file: "),
              std::string::npos)
        << tiff.err;
    EXPECT_NE(tiff.err.find("moltara-check: no image written: book.tif has a page that cannot be read\n"),
              std::string::npos)
        << tiff.err;
    EXPECT_FALSE(folder.exists("book.tap")) << "a listing without a page makes no image";
    EXPECT_TRUE(folder.exists("book.txt")) << "what was read is written";

    // Joined, a page image that cannot be decoded is left out in the same way.
    folder.write("a.png", fixture("page.png"));
    folder.write("fake.png", "1 3E0232FE5C21005C3600 639\n");
    const CheckRun joined = runCheck(folder, {"--join", "--all", "a.png", "fake.png"});
    EXPECT_EQ(joined.status, 2) << joined.out << joined.err;
    EXPECT_EQ(joined.out, "a.png+fake.png: not whole, 1 page cannot be read (80 bytes from the others)\n");
    EXPECT_EQ(joined.err, "moltara-check: cannot read fake.png: not a page image that can be read\n");

    // One listing each: the bad one is reported, the others still checked.
    const CheckRun each = runCheck(folder, {"--all", "fake.png", "a.png"});
    EXPECT_EQ(each.status, 2);
    EXPECT_EQ(each.out, "a.png: OK, 80 bytes\n");
    EXPECT_EQ(each.err, "moltara-check: cannot read fake.png: not a page image that can be read\n");

    // Nothing recognised at all is still no listing to check.
    folder.write("fake2.png", "");
    const CheckRun none = runCheck(folder, {"--join", "fake.png", "fake2.png"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err,
              "moltara-check: cannot read fake.png: not a page image that can be read\n"
              "moltara-check: cannot read fake2.png: not a page image that can be read\n");
}

// A TIFF cut short inside its second page: the first page is checked, the
// second is named, as the window names it, and no image is written.
TEST(CliBadPage, ATiffCutShortNamesThePageItLost)
{
    TempFolder folder;
    const std::string two = twoPageTiff(folder);
    folder.write("tr.tif", two.substr(0, two.size() - 200));
    const CheckRun run = runCheck(folder, {"--tap", "tr.tap", "--json", "tr.tif"});
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_EQ(run.err,
              "moltara-check: cannot read tr.tif page 2: the file ends before this page's header\n"
              "moltara-check: no image written: tr.tif has a page that cannot be read\n");
    EXPECT_FALSE(folder.exists("tr.tap"));
    EXPECT_NE(run.out.find("\"ok\":false"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(",\"unreadPages\":[\"tr.tif page 2: the file ends before this page's header\"]"),
              std::string::npos)
        << run.out;

    folder.write("book.tif", tiffWithABrokenPage(folder));
    const CheckRun damaged = runCheck(folder, {"--tap", "book.tap", "book.tif"});
    EXPECT_TRUE(onlyOwnLines(damaged.err)) << damaged.err;
}

// Pages that hold no listing: prose in German and French with a line of hex
// digits in groups, a BASIC line and a hex dump among it; the same upside
// down; a blank page. Whatever is read, no line passes and none is repaired,
// even unnumbered.
TEST(CliBadPage, APageOfOtherTextGivesNoListing)
{
    TempFolder folder;
    PIX* prose = pixRead(MOLTARA_OCR_FIXTURES "/prose.png");
    ASSERT_NE(prose, nullptr);
    PIX* upsideDown = pixRotate180(nullptr, prose);
    PIX* blank = pixCreate(1000, 600, 8);
    pixSetAll(blank);
    EXPECT_EQ(pixWrite(folder.path("prose.png").c_str(), prose, IFF_PNG), 0);
    EXPECT_EQ(pixWrite(folder.path("upside-down.png").c_str(), upsideDown, IFF_PNG), 0);
    EXPECT_EQ(pixWrite(folder.path("blank.png").c_str(), blank, IFF_PNG), 0);
    for (PIX* pix : {prose, upsideDown, blank})
        pixDestroy(&pix);

    for (const char* page : {"upside-down.png", "blank.png"}) {
        for (const bool numbered : {true, false}) {
            std::vector<std::string> args = {"--all", "--autocorrect", "--fix", "--json", page};
            if (!numbered)
                args.insert(args.begin(), "--no-line-numbers");
            const CheckRun run = runCheck(folder, args);
            EXPECT_EQ(run.status, 1) << page << run.err;
            EXPECT_NE(run.out.find("\"codeLength\":0,"), std::string::npos) << page << ": " << run.out;
            EXPECT_NE(run.out.find("\"repairs\":[]"), std::string::npos) << page << ": " << run.out;
        }
    }
    // The prose, verse and BASIC are left out; what stays is the one line
    // printed as a listing line (spaced pairs), numbered 2: not a listing
    // that starts at line 1, unless numbers go unchecked.
    const CheckRun numbered = runCheck(folder, {"--all", "--autocorrect", "--fix", "prose.png"});
    EXPECT_EQ(numbered.status, 1) << numbered.out << numbered.err;
    EXPECT_NE(numbered.out.find("prose.png starts at listing line 2: add the pages before it"), std::string::npos)
        << numbered.out;
    EXPECT_NE(numbered.err.find(" lines of other text left out"), std::string::npos) << numbered.err;
    const CheckRun unnumbered = runCheck(folder,
                                         {"--no-line-numbers", "--autocorrect", "--write-listing", "-", "prose.png"});
    EXPECT_EQ(unnumbered.status, 0) << unnumbered.out << unnumbered.err;
    EXPECT_NE(unnumbered.out.find("2 CD6B0D3E02CD011621AA 820"), std::string::npos) << unnumbered.out;
}

} // namespace
