/*
 * Builds image files byte by byte, holding little more than their headers, and checks the sizes
 * read from them, the 100 megapixel limit and how a chain of TIFF pages is followed. Small
 * builders give the bytes; ImageSizes::put() stores them for the calls that take a path, while the
 * TiffPages tests read them from memory. nextLink() and withLink() depend on the exact layout
 * tiff() writes, so these must change together.
 */
#include "image_size.h"
#include "temp_dir_test_base.h"
#include "tiff_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives the low n bytes of v, most significant first: be(13, 4) is 00 00 00 0D. n may be at most
// 4, since shifting a uint32_t by 32 or more is undefined.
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

// The chunk length 13 covers width, height and the five zero bytes. Width stands at byte 16 and
// height at byte 20, so the first 20 bytes hold a width without a height.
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
    // The explicit length 4 keeps the NUL byte, at which a plain literal would end.
    std::string out = std::string(little ? "II\x2A\0" : "MM\0\x2A", 4) + n(8, 4);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // out.size() is where this page starts, and a page takes 30 bytes: a count, two 12-byte
        // entries and the link. The first page, at 8, thus links to 38, and the last page's 0 ends
        // the chain.
        const uint32_t next = k + 1 < pages.size() ? static_cast<uint32_t>(out.size() + 2 + 24 + 4) : 0;
        out += n(2, 2);
        // A reader that took all four value bytes as the width would see 0xABCD0064 for 100 in a
        // little-endian file.
        out += n(256, 2) + n(3, 2) + n(1, 4) + n(pages[k].first, 2) + n(0xABCD, 2);
        out += n(257, 2) + n(4, 2) + n(1, 4) + n(pages[k].second, 4);
        out += n(next, 4);
    }
    return out;
}

// One BigTIFF page, width and height LONG8, as a writer of huge pages gives it.
std::string bigTiff(uint64_t w, uint64_t h)
{
    const auto n = [](uint64_t v, int bytes) {
        std::string out;
        for (int k = 0; k < bytes; ++k)
            out += static_cast<char>((v >> (8 * k)) & 0xFF);
        return out;
    };
    std::string out = std::string("II\x2B\0", 4) + n(8, 2) + n(0, 2) + n(16, 8);
    out += n(2, 8);
    out += n(256, 2) + n(16, 2) + n(1, 8) + n(w, 8);
    out += n(257, 2) + n(16, 2) + n(1, 8) + n(h, 8);
    return out + n(0, 8);
}

// Where page k's (from 0) link to the next page stands in tiff() above.
std::size_t nextLink(std::size_t k)
{
    // Eight header bytes, 30 for each page before, then 26 for this page's count and entries:
    // nextLink(0) is 34, and the next page starts four bytes on, at 38.
    return 8 + 30 * k + 26;
}

std::string withLink(std::string tiff, std::size_t k, uint32_t next)
{
    // The link is written little-endian, so this suits only files tiff() made in its default byte
    // order.
    return tiff.replace(nextLink(k), 4, le(next, 4));
}

class ImageSizes : public InTempDir<> {
protected:
    std::string put(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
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
        {"big.tif", bigTiff(2480, 3508), 2480, 3508},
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
    EXPECT_EQ(pageTooLarge(put("big.tif", bigTiff(30000, 30000))),
              "the page image is 30000 x 30000 pixels, more than 100 megapixels");
    // 2^33 cut to 32 bits would be 0 and slip under the limit; the width is held at the largest
    // 32-bit value instead.
    EXPECT_EQ(pageTooLarge(put("wide.tif", bigTiff(uint64_t{1} << 33, 2))),
              "the page image is 4294967295 x 2 pixels, more than 100 megapixels");
    // Past any page count a reader might stop at, the last page still counts.
    std::vector<std::pair<uint32_t, uint32_t>> many(20000, {8, 8});
    many.push_back({30000, 30000});
    EXPECT_EQ(pageTooLarge(put("many.tif", tiff(many))),
              "the page image is 30000 x 30000 pixels, more than 100 megapixels");
    EXPECT_EQ(pageTooLarge(put("a4.png", png(4960, 7016))), "") << "600 dpi A4";
    // Exactly 100 million pixels still passes.
    EXPECT_EQ(pageTooLarge(put("limit.png", png(10000, 10000))), "");
    EXPECT_EQ(pageTooLarge(put("junk.png", "not an image")), "") << "left to the decoder";
    EXPECT_EQ(pageTooLarge((dir / "missing.png").string()), "");
}

TEST_F(ImageSizes, TruncatedHeadersAreNotReadAsSizes)
{
    ImageSize size;
    // Each cut falls before the size is complete: after the PNG width, inside the JPEG's APP0
    // segment, inside the first TIFF entry, and before the PGM's numbers.
    EXPECT_FALSE(readImageSize(put("short.png", png(1, 1).substr(0, 20)), size));
    EXPECT_FALSE(readImageSize(put("short.jpg", jpeg(1, 1).substr(0, 10)), size));
    EXPECT_FALSE(readImageSize(put("short.tif", tiff({{1, 1}}).substr(0, 12)), size));
    EXPECT_FALSE(readImageSize(put("short.pgm", "P5\n"), size));
}

// Every page is listed, and a chain of pages that breaks names why the next
// page cannot be read, in a classic TIFF and a BigTIFF alike.
TEST(TiffPages, EveryPageIsListedAndABrokenChainSaysWhy)
{
    const std::string three = tiff({{10, 20}, {30, 40}, {50, 60}});
    // Page 2 starts at page 1's first tag, which reads as a count of one entry.
    const std::string overlapping = std::string("II\x2A\0", 4) + le(8, 4) + le(2, 2) + le(1, 2) + le(3, 2) + le(1, 4)
        + le(5, 4) + le(256, 2) + le(3, 2) + le(1, 4) + le(7, 4) + le(10, 4);
    // The page headers in three start at 8, 38 and 68, and the file ends at 98. A link to 94
    // therefore lands on the last page's zero link, which reads as a count of no entries. In
    // overlapping, page 1 takes bytes 8 to 37 and links to 10. The pages column counts those read
    // before the fault.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t pages;
        std::string fault;
    } cases[] = {
        {"whole", three, 3, ""},
        {"BigTIFF", bigTiff(7, 9), 1, ""},
        {"cut before page 2", three.substr(0, nextLink(0) + 4), 1, "the file ends before this page's header"},
        {"cut inside page 3", three.substr(0, nextLink(2) - 3), 2, "the file ends inside this page's header"},
        {"cut BigTIFF", bigTiff(7, 9).substr(0, 40), 0, "the file ends inside this page's header"},
        {"page 3 back to page 2", withLink(three, 2, static_cast<uint32_t>(nextLink(0) + 4)), 3,
         "the file gives page 2's header again"},
        {"page 1 to itself", withLink(three, 0, 8), 1, "the file gives page 1's header again"},
        {"page 2 of no entries", withLink(three, 0, static_cast<uint32_t>(three.size() - 4)), 1,
         "a damaged page header"},
        {"page 2 inside page 1", overlapping, 1, "a damaged page header (it overlaps another)"},
        {"no pages", three.substr(0, 4) + le(0, 4), 0, "a TIFF without pages"},
        {"header cut", three.substr(0, 6), 0, "the file ends inside its TIFF header"},
        {"BigTIFF of 4-byte offsets", std::string("II\x2B\0\x04\0\0\0", 8) + le(16, 4) + le(0, 4), 0,
         "a damaged BigTIFF header"},
    };
    for (const auto& c : cases) {
        const TiffPages tiff = readTiffPages(memoryBytes(c.bytes));
        EXPECT_EQ(tiff.pages.size(), c.pages) << c.what;
        EXPECT_EQ(tiff.fault, c.fault) << c.what;
    }
    const TiffPages whole = readTiffPages(memoryBytes(three));
    ASSERT_EQ(whole.pages.size(), 3u);
    EXPECT_EQ(whole.pages[1].directory, nextLink(0) + 4);
    EXPECT_EQ(whole.pages[2].size.width, 50u);
    EXPECT_EQ(whole.pages[2].size.height, 60u);
}

// Pages are counted in one walk: 20000 tiny pages, each header read once.
TEST(TiffPages, ManyPagesAreCountedEachOnce)
{
    const std::string bytes = tiff(std::vector<std::pair<uint32_t, uint32_t>>(20000, {1, 1}));
    std::size_t reads = 0;
    BytesAt counted = memoryBytes(bytes);
    // Kept aside because counted.read is replaced next; calling that from inside the lambda would
    // recurse without end.
    const auto read = counted.read;
    counted.read = [&](uint64_t at, unsigned char* out, std::size_t n) { return ++reads, read(at, out, n); };
    const TiffPages tiff = readTiffPages(counted);
    EXPECT_EQ(tiff.pages.size(), 20000u);
    EXPECT_EQ(tiff.fault, "");
    // This allows two reads a page and one for the file header, so the walk cannot go back over
    // earlier pages.
    EXPECT_LE(reads, 2 * 20000u + 1);
}

} // namespace
