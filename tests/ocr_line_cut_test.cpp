#include "line_cut.h"
#include "ocr_library.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

// A dotted line is cut out of its page with room either side for the cells
// that Tesseract's box left out; every grey level comes out where it stood.

namespace {

// Each pixel's grey level tells where it stands: (x * 7 + y * 13) mod 256.
int levelAt(int x, int y)
{
    return (x * 7 + y * 13) % 256;
}

Pix* graded(int width, int height)
{
    Pix* page = pixCreate(width, height, 8);
    l_uint32* data = pixGetData(page);
    const l_int32 wpl = pixGetWpl(page);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SET_DATA_BYTE(data + y * wpl, x, levelAt(x, y));
    return page;
}

struct Cut {
    const char* name;
    LineBox box;
    int left, top, width, height; // expected, in the page
};

} // namespace

TEST(LineCut, TheBoxWithItsMarginsWithinThePage)
{
    const OcrLibrary* ocr = ocrLibrary();
    ASSERT_NE(ocr, nullptr);
    Pix* page = graded(300, 120);
    // Margins: a quarter of the height above and below, one and a half
    // heights either side, cut at the page's edges.
    const Cut cuts[] = {
        {"inside", {100, 40, 50, 20}, 70, 35, 110, 30},
        {"at the top left", {10, 2, 40, 20}, 0, 0, 80, 27},
        {"at the bottom right", {250, 100, 45, 20}, 220, 95, 80, 25},
        {"a line as wide as the page", {0, 50, 300, 16}, 0, 46, 300, 24},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const GreyLine line = cutLine(*ocr, page, cut.box);
        ASSERT_EQ(line.width, cut.width);
        ASSERT_EQ(line.height, cut.height);
        ASSERT_EQ(line.pixels.size(), static_cast<std::size_t>(cut.width * cut.height));
        int wrong = 0;
        for (int y = 0; y < cut.height; ++y)
            for (int x = 0; x < cut.width; ++x)
                wrong += line.pixels[static_cast<std::size_t>(y * cut.width + x)] != levelAt(cut.left + x, cut.top + y);
        EXPECT_EQ(wrong, 0);
    }
    pixDestroy(&page);
}

TEST(LineCut, NothingFromAPageNotGreyOrABoxOffIt)
{
    const OcrLibrary* ocr = ocrLibrary();
    ASSERT_NE(ocr, nullptr);
    Pix* binary = pixCreate(300, 120, 1);
    EXPECT_TRUE(cutLine(*ocr, binary, {100, 40, 50, 20}).pixels.empty());
    pixDestroy(&binary);
    Pix* page = graded(300, 120);
    EXPECT_TRUE(cutLine(*ocr, page, {400, 40, 20, 10}).pixels.empty());
    EXPECT_TRUE(cutLine(*ocr, page, {100, 200, 20, 10}).pixels.empty());
    pixDestroy(&page);
}
