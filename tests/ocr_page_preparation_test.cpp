#include "dotted_print.h"
#include "page_fixtures.h"
#include "ocr_library.h"
#include "page_preparation.h"
#include "page_recognition.h"
#include "reading_agreement.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Each step of the page preparation is chosen from a measure of the page;
// a page that needs none is read as it came. The fixtures are the clean
// test page made small, lit unevenly, photographed on a table, or printed
// in dots.

namespace {

namespace fs = std::filesystem;

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kWorn = MOLTARA_OCR_FIXTURES "/worn.jpg";

std::vector<std::string> trueLines()
{
    return trueListingLines("page.true.txt");
}

const OcrLibrary& ocr()
{
    const OcrLibrary* library = ocrLibrary();
    EXPECT_NE(library, nullptr);
    return *library;
}

struct Prepared {
    explicit Prepared(Pix* page)
        : page(page)
        , result(preparePage(ocr(), page))
    {
    }
    ~Prepared()
    {
        if (result.pix != page)
            pixDestroy(&result.pix);
        pixDestroy(&page);
    }
    Pix* page;
    PreparedPage result;
};

Pix* testPage()
{
    Pix* page = pixRead(kPage.c_str());
    EXPECT_NE(page, nullptr);
    return page;
}

// The page with its brightness multiplied by light(x, y) (0 to 1).
template <typename Light>
Pix* lit(Pix* page, Light light)
{
    Pix* out = pixCopy(nullptr, page);
    const int w = pixGetWidth(out), h = pixGetHeight(out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            l_uint32 v = 0;
            pixGetPixel(out, x, y, &v);
            pixSetPixel(out, x, y, static_cast<l_uint32>(v * light(x, y)));
        }
    return out;
}

// The page laid in the middle of a table of dark wood twice its size, lit
// from the left, and the picture turned by degrees.
Pix* photographed(Pix* page, float degrees)
{
    const int w = pixGetWidth(page), h = pixGetHeight(page);
    Pix* table = pixCreate(2 * w, 2 * h, 8);
    unsigned state = 7;
    for (int y = 0; y < 2 * h; ++y)
        for (int x = 0; x < 2 * w; ++x) {
            state = state * 1103515245 + 12345;
            pixSetPixel(table, x, y, 60 + (y * 7 % 40) + ((state >> 16) & 31));
        }
    pixRasterop(table, w / 2, h / 2, w, h, PIX_SRC, page, 0, 0);
    Pix* dim = lit(table, [&](int x, int) { return 1.0 - 0.45 * x / (2.0 * w); });
    Pix* photo = pixRotate(dim, degrees * static_cast<float>(std::acos(-1.0) / 180), L_ROTATE_AREA_MAP,
                           L_BRING_IN_BLACK, 0, 0);
    pixDestroy(&table);
    pixDestroy(&dim);
    return photo;
}

// The page printed in dots: a dot of two by two pixels in every cell of
// three by three that holds print; with a weak pin, every fourth row of
// dots is too faint to count as print.
Pix* dotted(Pix* page, bool weakPin = false)
{
    const int w = pixGetWidth(page), h = pixGetHeight(page);
    Pix* out = pixCreate(w, h, 8);
    pixSetAllArbitrary(out, 255);
    for (int y = 0; y + 3 <= h; y += 3)
        for (int x = 0; x + 3 <= w; x += 3) {
            l_uint32 darkest = 255;
            for (int k = 0; k < 9; ++k) {
                l_uint32 v = 255;
                pixGetPixel(page, x + k % 3, y + k / 3, &v);
                darkest = std::min(darkest, v);
            }
            if (darkest < 128)
                for (int k = 0; k < 4; ++k)
                    pixSetPixel(out, x + k % 2, y + k / 2, weakPin && y / 3 % 4 == 1 ? 210 : 30);
        }
    return out;
}

std::string writeImage(Pix* pix, const std::string& name)
{
    const std::string path = (fs::temp_directory_path() / (name + std::to_string(::getpid()) + ".png")).string();
    EXPECT_EQ(pixWrite(path.c_str(), pix, IFF_PNG), 0);
    return path;
}

// The page's lines as read, each right as read or as read again.
int linesRight(const std::string& path)
{
    const Recognition r = recognisePages({path});
    fs::remove(path);
    const std::vector<std::string> truth = trueLines();
    int right = 0;
    if (r.pages.size() != 1 || r.pages[0].lines.size() != truth.size())
        return 0;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        const RecognisedLine& line = r.pages[0].lines[k];
        right += readingsAgree(line.text, truth[k]) || (line.second && readingsAgree(line.second->text, truth[k]));
    }
    return right;
}

TEST(PagePreparation, StepsAreChosenFromTheMeasure)
{
    struct Case {
        const char* what;
        PageMeasure m;
        bool even, around, dots;
        float scale;
    };
    const Case cases[] = {
        {"a clean scan", {255, 0, 30, 500}, false, false, false, 1},
        {"a worn scan whose strokes break", {255, 1, 3, 1600}, false, false, true, 1},
        {"toned paper", {205, 25, 25, 500}, true, false, false, 1},
        {"stains", {240, 45, 25, 500}, true, false, false, 1},
        {"a photograph of paper on a table", {160, 150, 27, 700}, true, true, false, 1},
        {"a scan at 120 dpi", {255, 0, 10, 500}, false, false, false, 2},
        {"small print of 12 pixels", {255, 0, 12, 500}, false, false, false, 2},
        {"a scan at 150 dpi", {255, 0, 13, 500}, false, false, false, 1},
        {"a scan at 200 dpi", {255, 0, 17, 500}, false, false, false, 1},
        {"specks only", {255, 0, 4, 50}, false, false, true, 1},
        {"print too large", {255, 0, 200, 500}, false, false, false, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(needsEvenLight(c.m), c.even);
        EXPECT_EQ(aroundThePaper(c.m), c.around);
        EXPECT_EQ(looksDotted(c.m), c.dots);
        EXPECT_FLOAT_EQ(textScale(c.m, 800, 1000), c.scale);
    }
    // Small print on a page already huge is not enlarged past memory.
    EXPECT_FLOAT_EQ(textScale({255, 0, 10, 500}, 6000, 8000), 1);
}

TEST(PagePreparation, ACleanOrWornScanIsReadAsItCame)
{
    for (const std::string& path : {kPage, kWorn}) {
        Prepared p(pixRead(path.c_str()));
        EXPECT_EQ(p.result.pix, p.page) << path;
        EXPECT_FLOAT_EQ(p.result.scale, 1);
    }
}

TEST(PagePreparation, SmallPrintIsEnlargedAndItsBoxesGivenBack)
{
    Pix* page = testPage();
    Pix* small = pixScale(page, 0.35f, 0.35f); // 105 dpi
    {
        Prepared p(pixClone(small));
        EXPECT_FLOAT_EQ(p.result.scale, 2);
        EXPECT_EQ(pixGetWidth(p.result.pix), 2 * pixGetWidth(small));
        const LineBox back = boxOnPageAsGiven({100, 60, 400, 40}, p.result, pixGetWidth(small), pixGetHeight(small));
        EXPECT_EQ(back.left, 50);
        EXPECT_EQ(back.top, 30);
        EXPECT_EQ(back.width, 200);
        EXPECT_EQ(back.height, 20);
    }
    EXPECT_GE(linesRight(writeImage(small, "small")), 7);
    pixDestroy(&small);
    pixDestroy(&page);
}

TEST(PagePreparation, UnevenLightIsEvened)
{
    Pix* page = testPage();
    // Half as bright at the right as at the left, and a shadow at the bottom.
    Pix* uneven = lit(page, [&](int x, int y) {
        return (1.0 - 0.5 * x / pixGetWidth(page)) * (y > pixGetHeight(page) * 3 / 4 ? 0.8 : 1.0);
    });
    {
        Prepared p(pixClone(uneven));
        EXPECT_TRUE(p.result.plan.evenLight);
        PageMeasure after;
        measurePaper(ocr(), p.result.pix, after);
        EXPECT_LE(after.paperSpread, 10);
    }
    EXPECT_GE(linesRight(writeImage(uneven, "uneven")), 7);
    pixDestroy(&uneven);
    pixDestroy(&page);
}

TEST(PagePreparation, APhotographedPageIsCutOutTurnedAndItsBoxesGivenBack)
{
    Pix* page = testPage();
    const int w = pixGetWidth(page), h = pixGetHeight(page);
    Pix* photo = photographed(page, 6);
    {
        Prepared p(pixClone(photo));
        EXPECT_TRUE(p.result.plan.paperOnly);
        EXPECT_TRUE(p.result.plan.cutOut);
        // Turned back as far as it was turned.
        EXPECT_NEAR(p.result.radians * 180 / std::acos(-1.0), -6, 1.5);
        // The print cut out, within the page turned on the table.
        EXPECT_GE(p.result.left, w / 2 - w / 10);
        EXPECT_GE(p.result.top, h / 2 - h / 5);
        EXPECT_LE(p.result.left + p.result.cutWidth, 3 * w / 2 + w / 10);
        EXPECT_LE(p.result.top + p.result.cutHeight, 3 * h / 2 + h / 5);
        // The middle of the part read is the middle of the cut-out.
        const LineBox middle{pixGetWidth(p.result.pix) / 2 - 5, pixGetHeight(p.result.pix) / 2 - 5, 10, 10};
        const LineBox back = boxOnPageAsGiven(middle, p.result, 2 * w, 2 * h);
        EXPECT_NEAR(back.left + back.width / 2.0, p.result.left + p.result.cutWidth / 2.0, 3);
        EXPECT_NEAR(back.top + back.height / 2.0, p.result.top + p.result.cutHeight / 2.0, 3);
    }
    EXPECT_GE(linesRight(writeImage(photo, "photo")), 7);
    pixDestroy(&photo);
    pixDestroy(&page);
}

TEST(PagePreparation, DotsArePrintJoinedIntoStrokes)
{
    Pix* page = testPage();
    for (const bool weakPin : {false, true}) {
        SCOPED_TRACE(weakPin ? "a weak pin" : "every pin");
        Pix* dots = dotted(page, weakPin);
        const int w = pixGetWidth(dots), h = pixGetHeight(dots);
        Prepared p(dots);
        // The faint row is bridged only by the taller reach.
        EXPECT_EQ(p.result.plan.joinDots, weakPin ? 7 : 3);
        EXPECT_GE(p.result.measure.markHeight, 20) << "the marks are characters once joined";
        // Joined, the characters are read at about 16 pixels high, and the
        // boxes found there are given back on the page as it came.
        EXPECT_LT(p.result.scale, 1);
        EXPECT_NEAR(p.result.scale * p.result.measure.tallMarkHeight, 16, 1);
        const LineBox middle{pixGetWidth(p.result.pix) / 2 - 5, pixGetHeight(p.result.pix) / 2 - 5, 10, 10};
        const LineBox back = boxOnPageAsGiven(middle, p.result, w, h);
        EXPECT_NEAR(back.left + back.width / 2.0, p.result.left + p.result.cutWidth / 2.0, 3);
        EXPECT_NEAR(back.top + back.height / 2.0, p.result.top + p.result.cutHeight / 2.0, 3);
    }
    pixDestroy(&page);
}

TEST(PagePreparation, DottedPrintIsReadNearHalfItsHeight)
{
    struct Case {
        int joinedHeight;
        float scale;
    };
    // Characters of 5 by 7 dots at 300 dpi stand 30 pixels high joined;
    // print no taller than the reading height is not enlarged.
    const Case cases[] = {{30, 16.0f / 30}, {48, 1.0f / 3}, {16, 1}, {12, 1}, {0, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(dottedPrintScale(c.joinedHeight), c.scale) << c.joinedHeight;
}

// Every pixel of any brightness, as likely as another.
Pix* noisePage(int width, int height)
{
    Pix* noise = pixCreate(width, height, 8);
    unsigned state = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245 + 12345;
            pixSetPixel(noise, x, y, (state >> 16) & 255);
        }
    return noise;
}

TEST(PagePreparation, PagesWithNothingToMeasureComeBackAsTheyCame)
{
    // A strip a pixel high, a blank page and a page of noise.
    Pix* strip = pixCreate(500, 1, 8);
    pixSetAllArbitrary(strip, 128);
    Pix* blank = pixCreate(300, 200, 8);
    pixSetAllArbitrary(blank, 255);
    Pix* noise = noisePage(300, 200);
    for (Pix* pix : {strip, blank, noise}) {
        Prepared p(pix);
        ASSERT_NE(p.result.pix, nullptr);
        EXPECT_FLOAT_EQ(p.result.scale, 1);
    }
}

TEST(PagePreparation, NoiseIsToldFromPrintByItsSpecks)
{
    struct Case {
        const char* what;
        double ink, specks;
        bool noise;
    };
    const Case cases[] = {
        {"a clean scan", 0.11, 0.0, false},
        {"a dot-matrix print", 0.15, 0.18, false},
        {"a worn scan", 0.03, 0.15, false},
        {"a dark page of large shapes", 0.6, 0.1, false},
        {"a light page of specks", 0.1, 0.9, false},
        {"the dots of a dot-matrix print, two pixels wide", 0.08, 1.0, false},
        {"a page of noise", 0.52, 0.85, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageMeasure m;
        m.inkShare = c.ink;
        m.speckShare = c.specks;
        EXPECT_EQ(mostlySpecks(m), c.noise);
    }
    for (const std::string& path : {kPage, kWorn}) {
        Prepared p(pixRead(path.c_str()));
        EXPECT_FALSE(p.result.plan.noise) << path;
        EXPECT_LT(p.result.measure.inkShare, 0.2) << path;
    }
    Prepared noise(noisePage(600, 800));
    EXPECT_TRUE(noise.result.plan.noise);
    EXPECT_EQ(noise.result.pix, noise.page);
}

TEST(PagePreparation, APageOfNoiseIsNotReadAndSaysWhy)
{
    Pix* noise = noisePage(600, 800);
    const std::string path = writeImage(noise, "noise");
    pixDestroy(&noise);
    const Recognition r = recognisePages({path});
    fs::remove(path);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_FALSE(r.pages[0].read);
    EXPECT_EQ(r.pages[0].reason, "the page holds too much that looks like text (noise or specks?)");
    EXPECT_TRUE(r.pages[0].lines.empty());
}

} // namespace
