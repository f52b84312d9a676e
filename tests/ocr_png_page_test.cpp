/*
 * Makes variants of one fixture page, by patching its bytes or by writing it at other depths, and
 * reads them through recognisePages while standard error is captured. The patching relies on the
 * fixed start of a PNG: the signature, then the IHDR chunk. The PngPages fixture gives each test
 * its scratch folder, and its recognise hands back both the result and what was printed.
 */
#include "page_recognition.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

// PNG pages are decoded without libpng printing anything: a damaged
// ancillary chunk is passed over in silence, a damaged image is refused with
// a reason, and every depth reads as the 8-bit page does.

namespace {

namespace fs = std::filesystem;

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A chunk is a 4-byte length, a 4-byte type, the data (13 bytes in IHDR) and a 4-byte check value,
// so the next chunk starts at byte 33.
constexpr std::size_t kAfterHeader = 8 + 4 + 4 + 13 + 4; // signature and IHDR chunk

// A text chunk whose check value is wrong, where libpng only warns.
std::string withDamagedTextChunk(const std::string& png)
{
    // The explicit length keeps the zero byte between keyword and text, 7 + 1 + 7 = 15; without it
    // the string would end after the keyword.
    const std::string body = std::string("Comment\0scanned", 15);
    std::string chunk = {0, 0, 0, static_cast<char>(body.size())};
    chunk += "tEXt" + body + "\xde\xad\xbe\xef";
    return png.substr(0, kAfterHeader) + chunk + png.substr(kAfterHeader);
}

// Flips bits in byte 32, the last of IHDR's check value. The header's fields stay intact, so the
// refusal comes from the check alone.
std::string withDamagedHeader(std::string png)
{
    png[kAfterHeader - 1] ^= 0x55;
    return png;
}

std::vector<std::string> texts(const RecognisedPage& page)
{
    std::vector<std::string> lines;
    for (const RecognisedLine& line : page.lines)
        lines.push_back(line.text);
    return lines;
}

class PngPages : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    // Recognises the pages with standard error captured; returns what reached it.
    std::string recognise(const std::vector<std::string>& paths, Recognition& result)
    {
        RecognitionControl control;
        control.workers = 2;
        // Capturing redirects the file descriptor, so what C libraries print is caught too.
        // GetCapturedStderr must end it before another capture can start.
        testing::internal::CaptureStderr();
        result = recognisePages(paths, control);
        return testing::internal::GetCapturedStderr();
    }

private:
    fs::path folder_ = fs::temp_directory_path() / ("moltara-png-" + std::to_string(::getpid()));
};

TEST_F(PngPages, EveryKindReadsAsTheEightBitPageWithNothingOnStandardError)
{
    const std::string page = readBytes(kPage);
    writeBytes(file("text.png"), withDamagedTextChunk(page));
    PIX* gray = pixRead(kPage.c_str());
    ASSERT_NE(gray, nullptr);
    // A shift of 8 puts the gray value in both bytes, so 255 becomes 65535 and white stays white.
    PIX* deep = pixConvert8To16(gray, 8);
    PIX* colour = pixConvertTo32(gray);
    ASSERT_EQ(pixWritePng(file("deep.png").c_str(), deep, 0), 0);
    ASSERT_EQ(pixWritePng(file("colour.png").c_str(), colour, 0), 0);
    pixDestroy(&gray);
    pixDestroy(&deep);
    pixDestroy(&colour);

    Recognition r;
    const std::string errors = recognise({kPage, file("text.png"), file("deep.png"), file("colour.png")}, r);
    EXPECT_EQ(errors, "");
    ASSERT_EQ(r.pages.size(), 4u);
    ASSERT_TRUE(r.pages[0].read) << r.pages[0].reason;
    // With lines present, the comparisons below cannot pass merely because the pages are empty.
    ASSERT_GE(r.pages[0].lines.size(), 3u);
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_TRUE(r.pages[k].read) << k << ": " << r.pages[k].reason;
        EXPECT_EQ(texts(r.pages[k]), texts(r.pages[0])) << k;
    }
}

TEST_F(PngPages, ADamagedImageIsRefusedWithLibpngsReasonInOurMessage)
{
    const std::string page = readBytes(kPage);
    writeBytes(file("header.png"), withDamagedHeader(page));
    // The signature and header survive in the first half; the image data break off.
    writeBytes(file("short.png"), page.substr(0, page.size() / 2));

    Recognition r;
    const std::string errors = recognise({file("header.png"), file("short.png")}, r);
    EXPECT_EQ(errors, "");
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_FALSE(r.pages[0].read);
    EXPECT_EQ(r.pages[0].reason, "a damaged PNG image (IHDR: CRC error)");
    EXPECT_FALSE(r.pages[1].read);
    // rfind at position 0 tests for a prefix; the words in the brackets are left open.
    EXPECT_EQ(r.pages[1].reason.rfind("a damaged PNG image (", 0), 0u) << r.pages[1].reason;
}

} // namespace
