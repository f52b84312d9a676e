#include "jpeg_page.h"
#include "page_fixtures.h"
#include "ocr_library.h"
#include "page_measure.h"
#include "page_recognition.h"
#include "page_reduction.h"
#include "reading_agreement.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

// A page far larger than its print needs is decoded smaller; its lines are
// read as on the whole page and their boxes given back on the page as it is.

namespace {

namespace fs = std::filesystem;

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";

const OcrLibrary& ocr()
{
    const OcrLibrary* library = ocrLibrary();
    EXPECT_NE(library, nullptr);
    return *library;
}

std::vector<std::string> trueLines()
{
    return trueListingLines("page.true.txt");
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string temporary(const std::string& name)
{
    return (fs::temp_directory_path() / ("moltara-reduction-" + std::to_string(::getpid()) + "-" + name)).string();
}

// The test page made times as large: at 6.5, print some 200 pixels high on
// a page of 19 megapixels.
Pix* enlargedPage(float times)
{
    Pix* page = pixRead(kPage.c_str());
    EXPECT_NE(page, nullptr);
    Pix* large = pixScale(page, times, times);
    pixSetResolution(large, static_cast<l_int32>(300 * times), static_cast<l_int32>(300 * times));
    pixDestroy(&page);
    return large;
}

int reductionFor(Pix* page)
{
    const std::string path = temporary("measured.jpg");
    EXPECT_EQ(pixWrite(path.c_str(), page, IFF_JFIF_JPEG), 0);
    std::string reason;
    Pix* copy = readJpegPage(ocr(), bytesOf(path), reason, kMeasuringReduction, true);
    fs::remove(path);
    EXPECT_NE(copy, nullptr) << reason;
    const int reduction = copy ? decodeReduction(ocr(), copy) : 0;
    pixDestroy(&copy);
    return reduction;
}

} // namespace

TEST(PageReduction, AJpegIsDecodedSmallerWithItsResolutionReduced)
{
    Pix* page = enlargedPage(1.3f);
    const int w = pixGetWidth(page), h = pixGetHeight(page);
    const std::string path = temporary("scaled.jpg");
    ASSERT_EQ(pixWrite(path.c_str(), page, IFF_JFIF_JPEG), 0);
    const std::string bytes = bytesOf(path);
    fs::remove(path);
    for (const int reduction : {1, 2, 4, 8}) {
        std::string reason;
        Pix* decoded = readJpegPage(ocr(), bytes, reason, reduction);
        ASSERT_NE(decoded, nullptr) << reason;
        EXPECT_EQ(pixGetWidth(decoded), (w + reduction - 1) / reduction) << reduction;
        EXPECT_EQ(pixGetHeight(decoded), (h + reduction - 1) / reduction) << reduction;
        EXPECT_EQ(pixGetXRes(decoded), 390 / reduction) << reduction;
        // The print stays where it was, at its size reduced alike.
        PageMeasure whole, reduced;
        measureMarks(ocr(), page, 150, whole);
        measureMarks(ocr(), decoded, 150, reduced);
        EXPECT_NEAR(reduced.printLeft * reduction, whole.printLeft, 2 * reduction) << reduction;
        EXPECT_NEAR(reduced.printBottom * reduction, whole.printBottom, 2 * reduction) << reduction;
        pixDestroy(&decoded);
    }
    pixDestroy(&page);
}

TEST(PageReduction, OnlyPrintFarTallerThanReadingNeedsIsReduced)
{
    const struct {
        float times;
        int reduction;
    } cases[] = {
        // Print some 30 and 60 pixels high: too small on the copy an eighth
        // its size to be told from specks, and read as it is.
        {1, 1},
        {2, 1},
        {4, 4},   // some 120: a quarter is above 20 pixels, an eighth is not
        {6.5, 8}, // some 200: an eighth is still above 20
    };
    for (const auto& c : cases) {
        Pix* page = enlargedPage(c.times);
        EXPECT_EQ(reductionFor(page), c.reduction) << c.times;
        pixDestroy(&page);
    }
    // Nothing to measure: a blank page and noise are decoded whole.
    Pix* blank = pixCreate(5000, 4000, 8);
    pixSetAll(blank);
    EXPECT_EQ(reductionFor(blank), 1);
    Pix* noise = pixCreate(5000, 4000, 8);
    std::srand(7);
    for (int y = 0; y < 4000; ++y)
        for (int x = 0; x < 5000; ++x)
            pixSetPixel(noise, x, y, static_cast<l_uint32>(std::rand() % 256));
    EXPECT_EQ(reductionFor(noise), 1);
    pixDestroy(&blank);
    pixDestroy(&noise);
}

TEST(PageReduction, BoxesAreGivenBackOnThePageAsItIs)
{
    const struct {
        LineBox found;
        LineBox onPage;
    } cases[] = {
        {{10, 20, 30, 5}, {40, 80, 120, 20}},
        {{0, 0, 1, 1}, {0, 0, 4, 4}},
        // A box at the decoded page's last pixel stops at the page's edge.
        {{245, 195, 6, 6}, {980, 780, 21, 21}},
    };
    for (const auto& c : cases) {
        RecognisedPage read;
        read.lines.push_back({"", c.found, false, {}, false, cornersOf(c.found)});
        read.otherText.push_back(c.found);
        read.otherCorners.push_back(cornersOf(c.found));
        enlargeOntoPage(read, PageReduction{4, ImageSize{1001, 801}});
        // The outline drawn on the page is enlarged with the box.
        for (const LineCorners& corners : {read.lines[0].corners, read.otherCorners[0]}) {
            EXPECT_DOUBLE_EQ(corners.at[0].x, 4.0 * c.found.left);
            EXPECT_DOUBLE_EQ(corners.at[2].y, 4.0 * (c.found.top + c.found.height));
        }
        for (const LineBox& box : {read.lines[0].box, read.otherText[0]}) {
            EXPECT_EQ(box.left, c.onPage.left);
            EXPECT_EQ(box.top, c.onPage.top);
            EXPECT_EQ(box.width, c.onPage.width);
            EXPECT_EQ(box.height, c.onPage.height);
        }
    }
}

TEST(PageReduction, APageDecodedSmallerReadsAsTheWholePageWithItsBoxesOnIt)
{
    ASSERT_NE(ocrLibrary(), nullptr);
    Pix* page = enlargedPage(6.5f);
    // The same pixels as a PNG, which is decoded whole.
    const std::string jpeg = temporary("large.jpg"), png = temporary("large.png");
    ASSERT_EQ(pixWrite(jpeg.c_str(), page, IFF_JFIF_JPEG), 0);
    ASSERT_EQ(pixWrite(png.c_str(), page, IFF_PNG), 0);
    const int w = pixGetWidth(page), h = pixGetHeight(page);
    pixDestroy(&page);
    const Recognition reduced = recognisePages({jpeg});
    const Recognition whole = recognisePages({png});
    fs::remove(jpeg);
    fs::remove(png);
    ASSERT_EQ(reduced.pages.size(), 1u);
    ASSERT_EQ(whole.pages.size(), 1u);
    const std::vector<std::string> truth = trueLines();
    ASSERT_EQ(reduced.pages[0].lines.size(), truth.size());
    ASSERT_EQ(whole.pages[0].lines.size(), truth.size());
    for (std::size_t k = 0; k < truth.size(); ++k) {
        const RecognisedLine& line = reduced.pages[0].lines[k];
        EXPECT_TRUE(readingsAgree(line.text, truth[k])) << line.text;
        // Within a few pixels of the page's own, a fraction of the print's 200.
        const LineBox& a = line.box;
        const LineBox& b = whole.pages[0].lines[k].box;
        constexpr int kNear = 12;
        EXPECT_NEAR(a.left, b.left, kNear) << k;
        EXPECT_NEAR(a.top, b.top, kNear) << k;
        EXPECT_NEAR(a.left + a.width, b.left + b.width, kNear) << k;
        EXPECT_NEAR(a.top + a.height, b.top + b.height, kNear) << k;
        EXPECT_LE(a.left + a.width, w);
        EXPECT_LE(a.top + a.height, h);
    }
}
