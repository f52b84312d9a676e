#include "jpeg_page.h"
#include "page_file.h"
#include "page_memory.h"
#include "page_recognition.h"
#include "png_page.h"
#include "tiff_pages.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

// PNG and JPEG pages are decoded without libpng or libjpeg printing anything:
// the page comes out as Leptonica's own reader gives it, a damaged ancillary
// chunk is passed over in silence, and a damaged image is refused with the
// library's reason inside our message.

namespace {

namespace fs = std::filesystem;

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";
const std::string kWorn = MOLTARA_OCR_FIXTURES "/worn.jpg";

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

constexpr std::size_t kAfterHeader = 8 + 4 + 4 + 13 + 4; // signature and IHDR chunk

// A text chunk whose check value is wrong, where libpng only warns.
std::string withDamagedTextChunk(const std::string& png)
{
    const std::string body = std::string("Comment\0scanned", 15);
    std::string chunk = {0, 0, 0, static_cast<char>(body.size())};
    chunk += "tEXt" + body + "\xde\xad\xbe\xef";
    return png.substr(0, kAfterHeader) + chunk + png.substr(kAfterHeader);
}

std::string withDamagedHeader(std::string png)
{
    png[kAfterHeader - 1] ^= 0x55;
    return png;
}

std::string firstHalf(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() / 2);
}

class PageDecoding : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    // The fixture page in other depths, written by Leptonica.
    void writeVariants()
    {
        PIX* gray = pixRead(kPage.c_str());
        ASSERT_NE(gray, nullptr);
        PIX* deep = pixConvert8To16(gray, 8);
        PIX* colour = pixConvertTo32(gray);
        EXPECT_EQ(pixWritePng(file("deep.png").c_str(), deep, 0), 0);
        EXPECT_EQ(pixWritePng(file("colour.png").c_str(), colour, 0), 0);
        EXPECT_EQ(pixWriteJpeg(file("colour.jpg").c_str(), colour, 80, 0), 0);
        pixDestroy(&gray);
        pixDestroy(&deep);
        pixDestroy(&colour);
    }

private:
    fs::path folder_ = fs::temp_directory_path() / ("moltara-decoding-" + std::to_string(::getpid()));
};

Pix* decode(const std::string& bytes, std::string& reason)
{
    const OcrLibrary* ocr = ocrLibrary();
    return isPng(bytes) ? readPngPage(*ocr, bytes, reason) : readJpegPage(*ocr, bytes, reason);
}

TEST_F(PageDecoding, EveryKindComesOutAsLeptonicaReadsItWithNothingOnStandardError)
{
    ASSERT_NE(ocrLibrary(), nullptr);
    writeVariants();
    writeBytes(file("text.png"), withDamagedTextChunk(readBytes(kPage)));
    const std::pair<std::string, std::string> cases[] = {
        {kPage, kPage},
        {file("text.png"), kPage},
        {file("deep.png"), file("deep.png")},
        {file("colour.png"), file("colour.png")},
        {kWorn, kWorn},
        {file("colour.jpg"), file("colour.jpg")},
    };
    for (const auto& [path, reference] : cases) {
        std::string reason;
        testing::internal::CaptureStderr();
        Pix* ours = decode(readBytes(path), reason);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
        ASSERT_NE(ours, nullptr) << path << ": " << reason;
        PIX* theirs = pixRead(reference.c_str());
        ASSERT_NE(theirs, nullptr) << reference;
        l_int32 same = 0;
        EXPECT_EQ(pixEqual(ours, theirs, &same), 0);
        EXPECT_TRUE(same) << path;
        EXPECT_EQ(pixGetDepth(ours), pixGetDepth(theirs)) << path;
        EXPECT_EQ(pixGetXRes(ours), pixGetXRes(theirs)) << path;
        pixDestroy(&ours);
        pixDestroy(&theirs);
    }
}

TEST_F(PageDecoding, ADamagedImageIsRefusedWithTheLibrarysReasonInOurMessage)
{
    const std::string page = readBytes(kPage);
    writeBytes(file("header.png"), withDamagedHeader(page));
    writeBytes(file("short.png"), firstHalf(page));
    writeBytes(file("short.jpg"), firstHalf(readBytes(kWorn)));

    testing::internal::CaptureStderr();
    const Recognition r = recognisePages({file("header.png"), file("short.png"), file("short.jpg")});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(r.pages.size(), 3u);
    for (const RecognisedPage& page : r.pages)
        EXPECT_FALSE(page.read) << page.file;
    EXPECT_EQ(r.pages[0].reason, "a damaged PNG image (IHDR: CRC error)");
    EXPECT_EQ(r.pages[1].reason.rfind("a damaged PNG image (", 0), 0u) << r.pages[1].reason;
    EXPECT_EQ(r.pages[2].reason, "a damaged JPEG image (Premature end of JPEG file)");
}

TEST_F(PageDecoding, APageWithADamagedTextChunkIsRecognisedInSilence)
{
    writeBytes(file("text.png"), withDamagedTextChunk(readBytes(kPage)));
    testing::internal::CaptureStderr();
    const Recognition r = recognisePages({file("text.png")});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_TRUE(r.pages[0].read) << r.pages[0].reason;
    EXPECT_GE(r.pages[0].lines.size(), 3u);
}

// The fixture page's header made to claim 20000 x 20000 pixels: PNG's IHDR
// with its check value made anew, JPEG's frame header as it stands.
std::string claimingHugePage(std::string bytes)
{
    const auto put16 = [&](std::size_t at, unsigned v) {
        bytes[at] = static_cast<char>(v >> 8);
        bytes[at + 1] = static_cast<char>(v & 0xff);
    };
    if (isPng(bytes)) {
        put16(16, 0), put16(18, 20000), put16(20, 0), put16(22, 20000);
        const auto* ihdr = reinterpret_cast<const Bytef*>(bytes.data() + 12);
        const uLong crc = crc32(0, ihdr, 17);
        for (int i = 0; i < 4; ++i)
            bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
        return bytes;
    }
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    for (std::size_t at = 2; at + 9 < bytes.size(); at += 2 + (byte(at + 2) << 8 | byte(at + 3))) {
        if (byte(at + 1) == 0xC0 || byte(at + 1) == 0xC2) {
            put16(at + 5, 20000), put16(at + 7, 20000);
            break;
        }
    }
    return bytes;
}

TEST_F(PageDecoding, TheReadersThemselvesRefuseAPageAboveThePixelLimit)
{
    ASSERT_NE(ocrLibrary(), nullptr);
    for (const std::string& path : {kPage, kWorn}) {
        std::string reason;
        Pix* pix = decode(claimingHugePage(readBytes(path)), reason);
        EXPECT_EQ(pix, nullptr) << path;
        EXPECT_EQ(reason, "the page image is 20000 x 20000 pixels, more than 100 megapixels") << path;
    }
}

uint32_t littleWord(const std::string& bytes, uint64_t at, int size)
{
    uint32_t value = 0;
    for (int k = size; k-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<uint64_t>(k)]);
    return value;
}

// Page n's (from 0) strips said to run far past the end of the file: its
// header stands whole, its picture cannot be read.
std::string withPageCutShort(std::string tiff, std::size_t n)
{
    const uint64_t ifd = readTiffPages(memoryBytes(tiff)).pages.at(n).directory;
    for (uint32_t e = 0; e < littleWord(tiff, ifd, 2); ++e) {
        const uint64_t entry = ifd + 2 + 12 * uint64_t{e};
        if (littleWord(tiff, entry, 2) != 279) // StripByteCounts
            continue;
        const int size = littleWord(tiff, entry + 2, 2) == 3 ? 2 : 4;
        const uint32_t count = littleWord(tiff, entry + 4, 4);
        const uint64_t values = count * static_cast<uint32_t>(size) <= 4 ? entry + 8 : littleWord(tiff, entry + 8, 4);
        for (uint32_t k = 0; k < count; ++k)
            for (int b = 0; b < size; ++b)
                tiff[values + k * static_cast<uint64_t>(size) + static_cast<uint64_t>(b)] = static_cast<char>(
                    b + 1 == size ? 0x7F : 0xF0);
    }
    return tiff;
}

// Each page of a TIFF is decoded or named with why it cannot be: a file cut
// short before a page's header, a page whose picture is cut short. Nothing
// reaches standard error, though Leptonica, reading page 1 of the file cut
// short, complains of the page after it.
TEST_F(PageDecoding, EveryPageOfATiffIsReadOrNamed)
{
    ASSERT_NE(ocrLibrary(), nullptr);
    PIX* page = pixRead(kPage.c_str());
    for (const char* mode : {"w", "a"})
        EXPECT_EQ(pixWriteTiff(file("two.tif").c_str(), page, IFF_TIFF_ZIP, mode), 0);
    pixDestroy(&page);
    const std::string two = readBytes(file("two.tif"));

    const struct {
        const char* what;
        std::string bytes;
        int pages;
        std::string unreadPage;
        std::string secondPage; // the reason page 2 cannot be decoded, if it is listed
    } cases[] = {
        {"whole", two, 2, "", ""},
        {"cut inside page 2", two.substr(0, two.size() - 200), 1, "the file ends before this page's header", ""},
        {"page 2's picture cut", withPageCutShort(two, 1), 2, "", "not a page image that can be read"},
    };
    for (const auto& c : cases) {
        writeBytes(file("case.tif"), c.bytes);
        testing::internal::CaptureStderr();
        PageFile opened;
        std::string reason;
        ASSERT_TRUE(openPageFile(file("case.tif"), opened, reason)) << c.what << ": " << reason;
        EXPECT_EQ(opened.pages, c.pages) << c.what;
        EXPECT_EQ(opened.unreadPage, c.unreadPage) << c.what;
        for (int n = 0; n < opened.pages; ++n) {
            reason.clear();
            Pix* pix = readPage(*ocrLibrary(), opened, n, reason);
            const bool broken = n == 1 && !c.secondPage.empty();
            EXPECT_EQ(pix == nullptr, broken) << c.what << " page " << n + 1 << ": " << reason;
            if (broken) {
                EXPECT_EQ(reason, c.secondPage) << c.what;
            }
            if (pix)
                pixDestroy(&pix);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    }
}

} // namespace

namespace {

// A colour page just above the size read in colour: white, with a black
// square at its top left.
PIX* largeColourPage()
{
    const auto side = static_cast<l_int32>(std::sqrt(static_cast<double>(kColourPagePixels))) + 2;
    PIX* page = pixCreate(side, side, 32);
    pixSetAllArbitrary(page, 0xFFFFFF00);
    pixRasterop(page, 0, 0, 100, 100, PIX_CLR, nullptr, 0, 0);
    return page;
}

// Its colour would take four bytes a pixel through every copy made while the
// page is read: each reader gives it in gray, and a page just below stays in colour.
TEST_F(PageDecoding, APageAboveTheColourSizeComesInGrayFromEveryReader)
{
    const OcrLibrary* ocr = ocrLibrary();
    ASSERT_NE(ocr, nullptr);
    PIX* page = largeColourPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pixWritePng(file("large.png").c_str(), page, 0), 0);
    EXPECT_EQ(pixWriteJpeg(file("large.jpg").c_str(), page, 75, 0), 0);
    EXPECT_EQ(pixWriteTiff(file("large.tif").c_str(), page, IFF_TIFF_ZIP, "w"), 0);
    BOX* corner = boxCreate(0, 0, 1000, 1000);
    PIX* smaller = pixClipRectangle(page, corner, nullptr);
    EXPECT_EQ(pixWritePng(file("smaller.png").c_str(), smaller, 0), 0);
    pixDestroy(&smaller);
    boxDestroy(&corner);
    pixDestroy(&page);
    for (const char* name : {"large.png", "large.jpg", "large.tif", "smaller.png"}) {
        PageFile pages;
        std::string reason;
        ASSERT_TRUE(openPageFile(file(name), pages, reason)) << name << ": " << reason;
        EXPECT_GT(pagePixels(pages, 0), std::string(name) == "smaller.png" ? 0u : kColourPagePixels) << name;
        Pix* pix = readPage(*ocr, pages, 0, reason);
        ASSERT_NE(pix, nullptr) << name << ": " << reason;
        const bool large = std::string(name) != "smaller.png";
        EXPECT_EQ(pixGetDepth(pix), large ? 8 : 32) << name;
        l_uint32 white = 0, black = 0;
        pixGetPixel(pix, 500, 500, &white);
        pixGetPixel(pix, 50, 50, &black);
        EXPECT_GT(white, large ? 250u : 0xFAFAFA00u) << name;
        EXPECT_LT(black, large ? 5u : 0x05050500u) << name;
        pixDestroy(&pix);
    }
}

} // namespace
