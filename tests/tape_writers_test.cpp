/*
 * Compares the images made by the TAP, TZX and BIN writers with exact bytes and with each other.
 * The helpers collect an image in memory from the front of the shared codeBuffer, and the tests
 * then cut fields out at fixed offsets. In a TAP the 19-byte header block starts at 2 and the data
 * block's length word at 21; in a TZX the same header block starts at 15 and the data length at
 * 37. The last test covers the range check that turns a size into a view of the buffer.
 */
#include "tape_images.h"
#include "build_image.h"
#include "image_writers.h"
#include "tape_bytes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const char kTap35[] = "13 00 00 03 48 65 78 42 6C 6F 63 6B 20 20 0A 00 00 60 00 80 F5 "
                      "0C 00 FF 00 01 02 03 04 05 06 07 08 09 FE";
// The same two blocks as above with 16 more bytes: 10 of file header and 3 in front of each block,
// hence 51 instead of 35.
const char kTzx51[] = "5A 58 54 61 70 65 21 1A 01 00 10 E8 03 13 00 00 03 48 65 78 42 6C 6F 63 6B "
                      "20 20 0A 00 00 60 00 80 F5 10 E8 03 0C 00 FF 00 01 02 03 04 05 06 07 08 09 FE";

class ImageWriters : public ::testing::Test {
protected:
    // Refilled before each test, because the buffer is global and a test may write into it.
    void SetUp() override { fillCodeBuffer(0); }
};

// Fixes the data block's flag at 255; the checksum test calls the writer itself to pass another
// one.
std::string tapImage(const std::string& name, int32_t start, int32_t size)
{
    MemorySink out;
    writeTapImage(out, name, start, codeSpan(size), 3, 255);
    return out.bytes;
}

std::string tzxImage(const std::string& name, int32_t start, int32_t size)
{
    MemorySink out;
    writeTzxImage(out, name, start, codeSpan(size), 3, 255);
    return out.bytes;
}

TEST_F(ImageWriters, TapOfTenBytes)
{
    EXPECT_EQ(tapImage("HexBlock", 24576, 10), hexBytes(kTap35));
}

TEST_F(ImageWriters, TzxOfTenBytes)
{
    EXPECT_EQ(tzxImage("HexBlock", 24576, 10), hexBytes(kTzx51));
}

TEST_F(ImageWriters, SizeZeroLeavesOnlyFlagAndChecksum)
{
    const std::string tap = tapImage("HexBlock", 24576, 0);
    // 2 + 19 for the header block, then 2 + 2 for the data block. With no data to fold in, the
    // checksum equals the flag, FF.
    ASSERT_EQ(tap.size(), 25u);
    EXPECT_EQ(tap.substr(14, 2), hexBytes("00 00"));
    EXPECT_EQ(tap.substr(21), hexBytes("02 00 FF FF"));

    const std::string tzx = tzxImage("HexBlock", 24576, 0);
    ASSERT_EQ(tzx.size(), 41u);
    EXPECT_EQ(tzx.substr(27, 2), hexBytes("00 00"));
    EXPECT_EQ(tzx.substr(34), hexBytes("10 E8 03 02 00 FF FF"));
}

TEST_F(ImageWriters, DataChecksumSeededWithTheFlag)
{
    codeBuffer[0] = 0x01;
    codeBuffer[1] = 0x02;
    codeBuffer[2] = 0x04;
    // FF ^ 01 ^ 02 ^ 04 is F8. With flag 00 below, the same data gives 07.
    EXPECT_EQ(tapImage("x", 1, 3).substr(21), hexBytes("05 00 FF 01 02 04 F8"));
    MemorySink out;
    writeTapImage(out, "x", 1, codeSpan(3), 3, 0x00);
    EXPECT_EQ(out.bytes.substr(23), hexBytes("00 01 02 04 07"));
}

TEST_F(ImageWriters, NameIsCutOrPaddedAndNothingElseChanges)
{
    const std::pair<std::string, std::string> same[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {"", "          "},
        {"HexBlock", "HexBlock  "},
    };
    // Each field is already ten characters wide, so it passes through unchanged and its image
    // serves as the reference. Comparing whole images also covers the header checksum.
    for (const auto& [name, field] : same) {
        EXPECT_EQ(tapImage(name, 24576, 10), tapImage(field, 24576, 10)) << name;
        EXPECT_EQ(tzxImage(name, 24576, 10), tzxImage(field, 24576, 10)) << name;
        EXPECT_EQ(tapImage(name, 24576, 10).substr(4, 10), field);
    }
}

TEST_F(ImageWriters, StartAddressKeepsItsLow16Bits)
{
    const std::pair<int32_t, std::string> cases[] = {{65536, "00 00"}, {-1, "FF FF"}, {24576, "00 60"}};
    for (const auto& [start, bytes] : cases) {
        const std::string tap = tapImage("HexBlock", start, 10);
        EXPECT_EQ(tap.substr(16, 2), hexBytes(bytes)) << start;
        // A block that ends in the XOR of its other bytes folds to zero, so this shows that the
        // checksum was taken over the shortened address as stored.
        EXPECT_EQ(xorOf(tap.substr(2, 19)), 0) << start;
        const std::string tzx = tzxImage("HexBlock", start, 10);
        EXPECT_EQ(tzx.substr(29, 2), hexBytes(bytes)) << start;
        EXPECT_EQ(xorOf(tzx.substr(15, 19)), 0) << start;
    }
}

TEST_F(ImageWriters, TzxHoldsTheTapBlocksBehindItsOwnBlockHeaders)
{
    for (int32_t size : {0, 1, 300, 65533}) {
        const std::string tap = tapImage("Same", 40000, size);
        const std::string tzx = tzxImage("Same", 40000, size);
        // 13 bytes precede the first length word, and 3 more stand between the blocks at 34, so
        // TAP offset 21 corresponds to TZX offset 37.
        ASSERT_EQ(tzx.size(), tap.size() + 16) << size;
        EXPECT_EQ(tzx.substr(13, 21), tap.substr(0, 21)) << size;
        EXPECT_EQ(tzx.substr(37), tap.substr(21)) << size;
        EXPECT_EQ(tzx.substr(34, 3), hexBytes("10 E8 03")) << size;
    }
}

TEST_F(ImageWriters, BinIsTheBytesAlone)
{
    for (int32_t size : {0, 1, 10, 65536}) {
        MemorySink out;
        writeBinImage(out, codeSpan(size));
        EXPECT_EQ(out.bytes, codeBytes(0, size)) << size;
    }
}

TEST_F(ImageWriters, TheWholeBufferFitsEvenIfTheLengthWordWraps)
{
    const std::string tap = tapImage("Big", 0x8000, 65536);
    ASSERT_EQ(tap.size(), 65536u + 25);
    // 65536 + 2 is 0x10002, of which the word keeps 0002. The checks below therefore run to the
    // end of the image instead of relying on that length.
    EXPECT_EQ(tap.substr(21, 2), hexBytes("02 00"));
    EXPECT_EQ(tap.substr(24, 65536), codeBytes(0, 65536));
    EXPECT_EQ(xorOf(tap.substr(23)), 0);
}

TEST_F(ImageWriters, SizesOutsideTheBufferGiveNoBytesToWrite)
{
    // Both neighbours of the valid range 0 to 65536, and the extremes of the type.
    for (int32_t size : {-1, 65537, INT_MIN, INT_MAX})
        EXPECT_FALSE(codeBufferBytes(size)) << size;
    for (int32_t size : {0, 1, 65533, 65536}) {
        const auto bytes = codeBufferBytes(size);
        // Size 0 is valid too: it yields an empty view, which differs from no result. The equal
        // data pointers show that the buffer is viewed and not copied.
        ASSERT_TRUE(bytes) << size;
        EXPECT_EQ(bytes->data(), codeBuffer.data()) << size;
        EXPECT_EQ(bytes->size(), static_cast<std::size_t>(size));
    }
}

} // namespace
