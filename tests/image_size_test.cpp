#include "image_size.h"
#include "temp_dir_test_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string be(uint32_t v, int n)
{
    std::string out;
    for (int k = n; k-- > 0;)
        out += static_cast<char>((v >> (8 * k)) & 0xFF);
    return out;
}

std::string le(uint32_t v, int n)
{
    std::string out;
    for (int k = 0; k < n; ++k)
        out += static_cast<char>((v >> (8 * k)) & 0xFF);
    return out;
}

std::string png(uint32_t w, uint32_t h)
{
    return std::string("\x89PNG\r\n\x1A\n", 8) + be(13, 4) + "IHDR" + be(w, 4) + be(h, 4) + std::string(5, '\0');
}

std::string jpeg(uint32_t w, uint32_t h)
{
    // An APP0 segment, then a progressive frame header.
    return std::string("\xFF\xD8\xFF\xE0", 4) + be(16, 2) + std::string(14, 'J') + "\xFF\xC2" + be(11, 2) + "\x08"
        + be(h, 2) + be(w, 2) + std::string(6, '\0');
}

// TIFF pages, each an IFD with width (SHORT) and height (LONG), in either
// byte order; the two bytes after the SHORT are not zero, as a writer may leave them.
std::string tiff(const std::vector<std::pair<uint32_t, uint32_t>>& pages, bool little = true)
{
    const auto n = [little](uint32_t v, int bytes) { return little ? le(v, bytes) : be(v, bytes); };
    std::string out = std::string(little ? "II\x2A\0" : "MM\0\x2A", 4) + n(8, 4);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const uint32_t next = k + 1 < pages.size() ? static_cast<uint32_t>(out.size() + 2 + 24 + 4) : 0;
        out += n(2, 2);
        out += n(256, 2) + n(3, 2) + n(1, 4) + n(pages[k].first, 2) + n(0xABCD, 2);
        out += n(257, 2) + n(4, 2) + n(1, 4) + n(pages[k].second, 4);
        out += n(next, 4);
    }
    return out;
}

class ImageSizes : public InTempDir<> {
protected:
    std::string put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

TEST_F(ImageSizes, AreReadFromTheHeaderOfEachKind)
{
    const struct {
        std::string name, bytes;
        uint32_t width, height;
    } cases[] = {
        {"a.png", png(2480, 3508), 2480, 3508},
        {"a.jpg", jpeg(30000, 20000), 30000, 20000},
        {"a.tif", tiff({{100, 200}, {5000, 40000}, {10, 10}}), 5000, 40000},
        {"big-endian.tif", tiff({{2480, 3508}}, false), 2480, 3508},
        {"a.pgm", "P5\n# made by hand\n640 480\n255\n", 640, 480},
    };
    for (const auto& c : cases) {
        ImageSize size;
        ASSERT_TRUE(readImageSize(put(c.name, c.bytes), size)) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

TEST_F(ImageSizes, PagesAboveTheLimitAreRefusedUndecoded)
{
    EXPECT_EQ(pageTooLarge(put("big.png", png(30000, 30000))),
              "the page image is 30000 x 30000 pixels, more than 100 megapixels");
    EXPECT_EQ(pageTooLarge(put("p2.tif", tiff({{100, 100}, {20000, 20000}}))),
              "the page image is 20000 x 20000 pixels, more than 100 megapixels");
    EXPECT_EQ(pageTooLarge(put("a4.png", png(4960, 7016))), "") << "600 dpi A4";
    EXPECT_EQ(pageTooLarge(put("limit.png", png(10000, 10000))), "");
    EXPECT_EQ(pageTooLarge(put("junk.png", "not an image")), "") << "left to the decoder";
    EXPECT_EQ(pageTooLarge((dir / "missing.png").string()), "");
}

TEST_F(ImageSizes, TruncatedHeadersAreNotReadAsSizes)
{
    ImageSize size;
    EXPECT_FALSE(readImageSize(put("short.png", png(1, 1).substr(0, 20)), size));
    EXPECT_FALSE(readImageSize(put("short.jpg", jpeg(1, 1).substr(0, 10)), size));
    EXPECT_FALSE(readImageSize(put("short.tif", tiff({{1, 1}}).substr(0, 12)), size));
    EXPECT_FALSE(readImageSize(put("short.pgm", "P5\n"), size));
}

} // namespace
