/*
 * Checks the bytes tape blocks are made of: the parity of runs in the global code buffer, the
 * ten-character name field, the 19-byte header and the one-line summary of a whole tape. Expected
 * values are spelled out as hex or text, so they do not depend on the functions being tested. Only
 * the parity test reads the code buffer, which its fixture clears first; the others pass in what
 * they need.
 */
#include "tape_images.h"
#include "image_writers.h"
#include "build_image.h"
#include "image_settings.h"
#include "tape_block.h"
#include "tape_summary.h"
#include "tape_bytes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class TapeBlock : public ::testing::Test {
protected:
    // The buffer is global and keeps what an earlier test left; a stray byte inside a run would
    // change its XOR.
    void SetUp() override { codeBuffer.fill(0); }
};

struct ParityCase {
    int32_t start;
    int32_t count;
    int seed;
    int expected;
};

// Runs are clipped to the buffer: start -2, count 3 reaches only position 0 and gives 01; start 0,
// count INT_MAX reaches 65535, so FF ^ 01 ^ 02 ^ 04 ^ 40 = B8. A run with no position inside
// returns the seed.
TEST_F(TapeBlock, ParityIsSeedXorEveryByteOfTheRun)
{
    codeBuffer[0] = 0x01;
    codeBuffer[1] = 0x02;
    codeBuffer[2] = 0x04;
    codeBuffer[65535] = 0x40;
    const ParityCase cases[] = {
        {0, 3, 0xFF, 0xF8},      {0, 0, 0xFF, 0xFF},     {0, -5, 0x12, 0x12},
        {1, 2, 0, 0x06},         {0, 2, 0, 0x03},        {65535, 1, 0, 0x40},
        {65534, 10, 0, 0x40},    {-2, 3, 0, 0x01},       {INT_MIN, INT_MAX, 0, 0x00},
        {0, INT_MAX, 0xFF, 0xB8}, {70000, 5, 0x33, 0x33},
    };
    for (const ParityCase& c : cases)
        EXPECT_EQ(blockParity(c.start, c.count, c.seed), c.expected)
            << "start " << c.start << ", count " << c.count;
}

TEST(TapeNameField, CutsToTenAndPadsWithSpaces)
{
    const std::pair<std::string, std::string> cases[] = {
        {"HexBlock", "HexBlock  "},
        {"", "          "},
        {"0123456789", "0123456789"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {"lower case", "lower case"},
        {std::string("\x80\xA3\x01", 3), std::string("\x80\xA3\x01       ", 10)},
    };
    for (const auto& [name, field] : cases)
        EXPECT_EQ(tapeNameField(name), field) << "name \"" << name << "\"";
}

TEST(TapeHeader, MatchesTheRomHeaderOfABlockOfBytes)
{
    EXPECT_EQ(tapeHeaderBlock("HexBlock", 24576, 10, 3),
              hexBytes("00 03 48 65 78 42 6C 6F 63 6B 20 20 0A 00 00 60 00 80 F5"));
}

struct HeaderCase {
    int32_t start;
    int32_t size;
    std::string startBytes;
    std::string sizeBytes;
};

TEST(TapeHeader, WritesLow16BitsAndAChecksumOverTheBytesWritten)
{
    // Only 16 bits are kept, low byte first: 65535 + 24577 = 0x16000 leaves 0x6000, written 00 60.
    const HeaderCase cases[] = {
        {65536, 10, "00 00", "0A 00"},
        {-1, 10, "FF FF", "0A 00"},
        {65535 + 24577, 0, "00 60", "00 00"},
        {32768, 65536, "00 80", "00 00"},
        {1, 65533, "01 00", "FD FF"},
    };
    for (const HeaderCase& c : cases) {
        const std::string header = tapeHeaderBlock("Name", c.start, c.size, 3);
        ASSERT_EQ(header.size(), 19u);
        EXPECT_EQ(header.substr(12, 2), hexBytes(c.sizeBytes)) << "size " << c.size;
        EXPECT_EQ(header.substr(14, 2), hexBytes(c.startBytes)) << "start " << c.start;
        // The last byte is the XOR of the 18 before it, so the whole block gives 0.
        EXPECT_EQ(xorOf(header), 0) << "start " << c.start;
    }
}

TEST(TapeHeader, CarriesTheBlockTypeAndParameter32768)
{
    const std::string header = tapeHeaderBlock("", 0, 0, 0x5A);
    EXPECT_EQ(header.substr(0, 2), hexBytes("00 5A"));
    EXPECT_EQ(header.substr(2, 10), std::string(10, ' '));
    EXPECT_EQ(header.substr(16, 2), hexBytes("00 80"));
    EXPECT_EQ(xorOf(header), 0);
}

} // namespace

namespace {

TEST(TapeSummary, ListsEachFileAsATapeBrowserDoes)
{
    ImageSettings settings;
    settings.tapeName = "GAME";
    settings.startAddress = 32768;
    const std::vector<uint8_t> code(400, 0xC9);
    EXPECT_EQ(tapeSummary(codeTape(settings, code)), "Bytes GAME, 400 bytes at 32768");
    settings.basicLoader = true;
    settings.tapeName = "A LONG NAME CUT";
    EXPECT_EQ(tapeSummary(codeTape(settings, code)), "Program A LONG NAM (loader), Bytes A LONG NAM, 400 bytes at 32768");
    EXPECT_EQ(tapeSummary(Tape{}), "");
}

} // namespace
