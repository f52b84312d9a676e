#include "lines_mapped_back.h"
#include "page_preparation.h"
#include "page_skew.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>

// A point found on the page as read comes back where it stands on the page
// as it came, through each step Leptonica took: the turn, the cut-out, the
// scale. Each case marks a dot on a page, takes the page through the steps,
// finds the dot there and maps it back.

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

// A white page with a dark square of 5 pixels about (x, y).
Pix* pageWithDot(int width, int height, int x, int y)
{
    Pix* page = pixCreate(width, height, 8);
    pixSetAll(page);
    for (int j = y - 2; j <= y + 2; ++j)
        for (int i = x - 2; i <= x + 2; ++i)
            pixSetPixel(page, i, j, 0);
    return page;
}

// Where the page is dark, weighed by how dark, in the same pixel measure.
PagePoint darkMiddle(Pix* pix)
{
    double sum = 0, x = 0, y = 0;
    for (int j = 0; j < pixGetHeight(pix); ++j) {
        for (int i = 0; i < pixGetWidth(pix); ++i) {
            l_uint32 value = 0;
            pixGetPixel(pix, i, j, &value);
            const double dark = value < 200 ? 255.0 - value : 0;
            sum += dark;
            x += dark * i;
            y += dark * j;
        }
    }
    EXPECT_GT(sum, 0);
    return sum > 0 ? PagePoint{x / sum, y / sum} : PagePoint{};
}

Pix* turned(Pix* pix, double radians)
{
    return pixRotate(pix, static_cast<float>(radians), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0);
}

} // namespace

TEST(LinesMappedBack, APointComesBackThroughATurn)
{
    constexpr int kWidth = 801, kHeight = 600;
    const struct {
        double degrees;
        int x, y;
    } cases[] = {
        {5, 100, 80}, {5, 700, 520}, {-5, 100, 520}, {8, 300, 450}, {-8, 650, 90}, {3, 60, 300}, {-12, 420, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees at " << c.x << "," << c.y);
        Pix* page = pageWithDot(kWidth, kHeight, c.x, c.y);
        const double radians = c.degrees * kRadiansPerDegree;
        Pix* straight = turned(page, radians);
        ASSERT_NE(straight, nullptr);
        const PagePoint seen = darkMiddle(straight);
        // The turn moved it, or the case proves nothing.
        EXPECT_GT(std::hypot(seen.x - c.x, seen.y - c.y), 3);
        const PagePoint back = pointOnPageAsScanned(seen, radians, kWidth, kHeight);
        EXPECT_NEAR(back.x, c.x, 1);
        EXPECT_NEAR(back.y, c.y, 1);
        pixDestroy(&straight);
        pixDestroy(&page);
    }
}

TEST(LinesMappedBack, APointComesBackThroughTheCutOutAndTheScale)
{
    constexpr int kWidth = 1000, kHeight = 800;
    const struct {
        const char* what;
        int left, top, cutWidth, cutHeight;
        double degrees;
        float scale;
        int x, y;
    } cases[] = {
        {"enlarged twice", 0, 0, kWidth, kHeight, 0, 2, 300, 200},
        {"made half as large", 0, 0, kWidth, kHeight, 0, 0.5f, 700, 500},
        {"cut out", 120, 90, 700, 600, 0, 1, 500, 400},
        {"cut out and turned", 150, 60, 640, 700, 6, 1, 250, 600},
        {"cut out, turned the other way and enlarged", 200, 100, 501, 500, -4, 2, 600, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pix* page = pageWithDot(kWidth, kHeight, c.x, c.y);
        Box* area = boxCreate(c.left, c.top, c.cutWidth, c.cutHeight);
        Pix* cut = pixClipRectangle(page, area, nullptr);
        boxDestroy(&area);
        Pix* straight = c.degrees != 0 ? turned(cut, c.degrees * kRadiansPerDegree) : pixClone(cut);
        Pix* read = pixScale(straight, c.scale, c.scale);
        ASSERT_NE(read, nullptr);
        PreparedPage prepared;
        prepared.scale = c.scale;
        prepared.radians = c.degrees * kRadiansPerDegree;
        prepared.left = c.left;
        prepared.top = c.top;
        prepared.cutWidth = c.cutWidth;
        prepared.cutHeight = c.cutHeight;
        const PagePoint back = pointOnPageAsGiven(darkMiddle(read), prepared);
        EXPECT_NEAR(back.x, c.x, 1);
        EXPECT_NEAR(back.y, c.y, 1);
        pixDestroy(&read);
        pixDestroy(&straight);
        pixDestroy(&cut);
        pixDestroy(&page);
    }
}

// The boxes the window outlines: turned with the page where it was turned,
// and exactly the box read where no step turned it.
TEST(LinesMappedBack, EachLineKeepsItsCornersAndAnUprightBoxAroundThem)
{
    RecognisedPage page;
    page.lines.push_back({"10 00", {200, 100, 300, 30}});
    page.otherText.push_back({200, 360, 300, 30});
    startCorners(page);
    ASSERT_EQ(page.otherCorners.size(), 1u);

    RecognisedPage scaled = page;
    const auto halved = [](PagePoint p) { return PagePoint{p.x / 2 + 10, p.y / 2 + 20}; };
    mapBack(scaled, halved, 1000, 1000);
    const LineCorners upright = cornersOf({110, 70, 150, 15});
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(scaled.lines[0].corners.at[k].x, upright.at[k].x) << k;
        EXPECT_DOUBLE_EQ(scaled.lines[0].corners.at[k].y, upright.at[k].y) << k;
    }
    EXPECT_EQ(scaled.lines[0].box.left, 110);
    EXPECT_EQ(scaled.lines[0].box.width, 150);
    EXPECT_EQ(scaled.otherText[0].top, 200);

    RecognisedPage turnedBack = page;
    const double radians = 5 * kRadiansPerDegree;
    const auto unturned = [&](PagePoint p) { return pointOnPageAsScanned(p, radians, 700, 400); };
    mapBack(turnedBack, unturned, 700, 400);
    for (const LineCorners& corners : {turnedBack.lines[0].corners, turnedBack.otherCorners[0]}) {
        // The top edge rises or falls by its length times the turn's sine.
        EXPECT_NEAR(std::fabs(corners.at[1].y - corners.at[0].y), 300 * std::sin(radians), 1e-6);
        EXPECT_NEAR(std::fabs(corners.at[3].x - corners.at[0].x), 30 * std::sin(radians), 1e-6);
    }
    const LineBox& box = turnedBack.lines[0].box;
    const LineBox around = boxAround(turnedBack.lines[0].corners, 700, 400);
    EXPECT_EQ(box.left, around.left);
    EXPECT_EQ(box.top, around.top);
    EXPECT_EQ(box.width, around.width);
    EXPECT_EQ(box.height, around.height);
    // Upright around the turned box: taller than the line by the turn's rise.
    EXPECT_GE(box.height, 30 + 26);
    // The other text's corner turned past the page's foot: its box stops there.
    EXPECT_GT(std::max(turnedBack.otherCorners[0].at[2].y, turnedBack.otherCorners[0].at[3].y), 400);
    EXPECT_EQ(turnedBack.otherText[0].top + turnedBack.otherText[0].height, 400);
}
