/*
 * Builds TAP and TZX images with buildImage and has libspectrum read them back, so that an outside
 * reader judges what the writers produce. Where the code bytes matter, the global code buffer is
 * filled before an image is made from its leading bytes. readBack then copies what libspectrum
 * found into a ReadTape. The tests assert ok and the number of blocks before they index into
 * blocks, since a failed read leaves that list empty.
 */
#include "tape_images.h"
#include "basic_loader.h"
#include "build_image.h"
#include "tape_block.h"
#include "tape_bytes.h"

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <random>
#include <vector>

namespace {

// data is the whole block as it stands on tape, flag byte first and checksum last, so it is two
// bytes longer than its payload.
struct ReadBlock {
    std::string data;
    libspectrum_dword pause;
};

struct ReadText {
    int id;
    std::string text;
};

struct ReadTape {
    bool ok = false;
    std::vector<ReadBlock> blocks;
    bool allRomBlocks = true;
    std::vector<ReadText> archiveInfo;
};

void readArchiveInfo(libspectrum_tape_block* block, ReadTape& result)
{
    for (std::size_t k = 0; k < libspectrum_tape_block_count(block); ++k)
        result.archiveInfo.push_back({libspectrum_tape_block_ids(block, k), libspectrum_tape_block_texts(block, k)});
}

// What an emulator's tape loader sees in the image.
ReadTape readBack(const std::string& image, libspectrum_id_t type)
{
    // A function-local static starts the library once, at the first call; should that fail, each
    // readBack reports ok as false.
    static const bool initialised = libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
    ReadTape result;
    libspectrum_tape* tape = libspectrum_tape_alloc();
    const auto* bytes = reinterpret_cast<const libspectrum_byte*>(image.data());
    result.ok = initialised
        && libspectrum_tape_read(tape, bytes, image.size(), type, nullptr) == LIBSPECTRUM_ERROR_NONE;
    libspectrum_tape_iterator it;
    for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape); result.ok && b;
         b = libspectrum_tape_iterator_next(&it)) {
        // Archive info carries text and nothing to load, so it is set aside before the ROM check
        // and does not count among the blocks: a TZX with notes still yields two.
        if (libspectrum_tape_block_type(b) == LIBSPECTRUM_TAPE_BLOCK_ARCHIVE_INFO) {
            readArchiveInfo(b, result);
            continue;
        }
        result.allRomBlocks = result.allRomBlocks && libspectrum_tape_block_type(b) == LIBSPECTRUM_TAPE_BLOCK_ROM;
        // The length is passed explicitly because the bytes may contain zeros, and the string
        // takes a copy because the tape's memory is released below.
        const auto* data = reinterpret_cast<const char*>(libspectrum_tape_block_data(b));
        result.blocks.push_back(
            {std::string(data, libspectrum_tape_block_data_length(b)), libspectrum_tape_block_pause(b)});
    }
    libspectrum_tape_free(tape);
    return result;
}

struct ReadBackCase {
    libspectrum_id_t type;
    int32_t size;
};

class LibspectrumReadBack : public ::testing::TestWithParam<ReadBackCase> {
protected:
    void SetUp() override
    {
        // The seed depends on the size alone, so a failure repeats on the next run, and TAP and
        // TZX of one size carry the same bytes. Size 10 gives 10 * 7919 + 1 = 79191.
        std::mt19937 random(static_cast<unsigned>(GetParam().size) * 7919u + 1u);
        for (uint8_t& byte : codeBuffer)
            byte = static_cast<uint8_t>(random());
    }
};

std::string image(libspectrum_id_t type, const std::string& name, int32_t start, int32_t size)
{
    ImageSettings settings;
    settings.tapeName = name;
    settings.startAddress = start;
    return buildImage(type == LIBSPECTRUM_ID_TAPE_TAP ? ImageKind::Tap : ImageKind::Tzx, settings, codeSpan(size));
}

// Low byte first: 23 C1 reads as 0x23 | 0xC1 << 8 = 0xC123. Where char is signed, 0xC1 would turn
// negative without the casts and fill the upper bits. offset + 1 must lie inside the block.
int word(const std::string& block, std::size_t offset)
{
    return static_cast<unsigned char>(block[offset]) | static_cast<unsigned char>(block[offset + 1]) << 8;
}

TEST_P(LibspectrumReadBack, SeesOneHeaderAndOneDataBlock)
{
    const auto [type, size] = GetParam();
    const ReadTape tape = readBack(image(type, "Random", 0xC123, size), type);
    ASSERT_TRUE(tape.ok);
    ASSERT_EQ(tape.blocks.size(), 2u);
    EXPECT_TRUE(tape.allRomBlocks);

    const std::string& header = tape.blocks[0].data;
    ASSERT_EQ(header.size(), 19u);
    EXPECT_EQ(header[0], 0x00);
    EXPECT_EQ(header[1], 3);
    EXPECT_EQ(header.substr(2, 10), "Random    ");
    EXPECT_EQ(word(header, 12), size);
    EXPECT_EQ(word(header, 14), 0xC123);
    EXPECT_EQ(word(header, 16), 32768);

    const std::string& data = tape.blocks[1].data;
    // Flag and checksum add two bytes, so size 0 still gives a block of two: FF and its checksum,
    // also FF.
    ASSERT_EQ(data.size(), static_cast<std::size_t>(size) + 2);
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0xFF);
    EXPECT_EQ(data.substr(1, static_cast<std::size_t>(size)), codeBytes(0, size));

    for (const ReadBlock& block : tape.blocks) {
        // The last byte is the XOR of those before it, so the XOR over the whole block comes to 0.
        EXPECT_EQ(xorOf(block.data), 0);
        // A TAP file has no field for the pause, so it is checked for TZX alone.
        if (type == LIBSPECTRUM_ID_TAPE_TZX) {
            EXPECT_EQ(block.pause, 1000u);
        }
    }
}

// The name as typed into the prompt, and the ten bytes the loader shows.
struct NameCase {
    std::string name;
    std::string field;
};

TEST(LibspectrumHeader, CutsTheNameToTenAndPadsItWithSpaces)
{
    const NameCase cases[] = {
        {"HexBlock", "HexBlock  "},
        {"", "          "},
        {"0123456789", "0123456789"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {std::string("\x80\xA3\x01", 3), std::string("\x80\xA3\x01       ", 10)},
    };
    for (libspectrum_id_t type : {LIBSPECTRUM_ID_TAPE_TAP, LIBSPECTRUM_ID_TAPE_TZX})
        for (const NameCase& c : cases) {
            const ReadTape tape = readBack(image(type, c.name, 32768, 10), type);
            ASSERT_TRUE(tape.ok) << c.name;
            ASSERT_EQ(tape.blocks.size(), 2u);
            EXPECT_EQ(tape.blocks[0].data.substr(2, 10), c.field) << "name \"" << c.name << "\"";
        }
}

// A start address the prompt took beyond 16 bits: the header keeps its low
// 16 bits, and its checksum still holds.
TEST(LibspectrumHeader, KeepsTheLowSixteenBitsOfTheStartAddress)
{
    // 65535 + 24577 is 90112, or 0x16000, which leaves 0x6000 once the upper bits are dropped; -1
    // leaves 0xFFFF.
    const std::pair<int32_t, int> cases[] = {{65536, 0}, {-1, 0xFFFF}, {65535 + 24577, 0x6000}, {1, 1}};
    for (const auto& [start, word16] : cases) {
        const ReadTape tape = readBack(image(LIBSPECTRUM_ID_TAPE_TAP, "Name", start, 10), LIBSPECTRUM_ID_TAPE_TAP);
        ASSERT_TRUE(tape.ok) << start;
        ASSERT_EQ(tape.blocks.size(), 2u);
        EXPECT_EQ(word(tape.blocks[0].data, 14), word16) << "start " << start;
        EXPECT_EQ(xorOf(tape.blocks[0].data), 0) << "start " << start;
    }
}

// 65533 is the largest size a block can carry: with flag and checksum it is 65535 bytes long, the
// limit of a 16-bit length. Sizes 0 and 1 cover the other end.
std::vector<ReadBackCase> readBackCases()
{
    std::vector<ReadBackCase> cases;
    for (libspectrum_id_t type : {LIBSPECTRUM_ID_TAPE_TAP, LIBSPECTRUM_ID_TAPE_TZX})
        for (int32_t size : {0, 1, 10, 65530, 65533})
            cases.push_back({type, size});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<ReadBackCase>& info)
{
    return std::string(info.param.type == LIBSPECTRUM_ID_TAPE_TAP ? "Tap" : "Tzx") + "Size"
        + std::to_string(info.param.size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LibspectrumReadBack, ::testing::ValuesIn(readBackCases()), caseName);

class LibspectrumLoader : public ::testing::TestWithParam<libspectrum_id_t> {
protected:
    // Counting up from 0x21 wraps to 0 at index 223, so the 300 bytes of code include zeros and
    // values above 0x7F.
    void SetUp() override { fillCodeBuffer(0x21); }
};

TEST_P(LibspectrumLoader, SeesTheLoaderPairThenTheCode)
{
    ImageSettings settings;
    settings.startAddress = 40000;
    settings.runAddress = 40005;
    settings.tapeName = "Loaded";
    settings.basicLoader = true;
    const ImageKind kind = GetParam() == LIBSPECTRUM_ID_TAPE_TAP ? ImageKind::Tap : ImageKind::Tzx;
    const ReadTape tape = readBack(buildImage(kind, settings, codeSpan(300)), GetParam());
    ASSERT_TRUE(tape.ok);
    ASSERT_EQ(tape.blocks.size(), 4u);
    EXPECT_TRUE(tape.allRomBlocks);
    EXPECT_TRUE(tape.archiveInfo.empty());

    // Both length fields hold the program's length without flag and checksum; the second being
    // equal to the first means that no variables follow the program.
    const std::string& programHeader = tape.blocks[0].data;
    const std::string& program = tape.blocks[1].data;
    ASSERT_EQ(programHeader.size(), 19u);
    // Length 12 is given because the literal begins with two zero bytes and would otherwise become
    // an empty string.
    EXPECT_EQ(programHeader.substr(0, 12), std::string("\0\0Loaded    ", 12));
    EXPECT_EQ(word(programHeader, 12), static_cast<int>(program.size()) - 2);
    EXPECT_EQ(word(programHeader, 14), 10) << "auto-start line";
    EXPECT_EQ(word(programHeader, 16), static_cast<int>(program.size()) - 2);
    EXPECT_EQ(static_cast<unsigned char>(program[0]), 0xFF);
    EXPECT_EQ(program.substr(1, program.size() - 2), loaderProgram(40000, 40005));

    EXPECT_EQ(tape.blocks[2].data, tapeHeaderBlock("Loaded", 40000, 300, 3));
    EXPECT_EQ(tape.blocks[3].data.substr(1, 300), codeBytes(0, 300));
    for (const ReadBlock& block : tape.blocks)
        EXPECT_EQ(xorOf(block.data), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LibspectrumLoader, ::testing::Values(LIBSPECTRUM_ID_TAPE_TAP, LIBSPECTRUM_ID_TAPE_TZX),
                         [](const auto& info) { return info.param == LIBSPECTRUM_ID_TAPE_TAP ? "Tap" : "Tzx"; });

TEST(LibspectrumArchiveInfo, ReadsTheNotesGiven)
{
    fillCodeBuffer(0);
    ImageSettings settings;
    settings.notes = {"Hex Game", "Your Sinclair", "1986", "Issue 7, page 42"};
    ReadTape tape = readBack(buildImage(ImageKind::Tzx, settings, codeSpan(10)), LIBSPECTRUM_ID_TAPE_TZX);
    ASSERT_TRUE(tape.ok);
    EXPECT_EQ(tape.blocks.size(), 2u);
    ASSERT_EQ(tape.archiveInfo.size(), 4u);
    const ReadText expected[] = {{0x00, "Hex Game"},
                                 {0x01, "Your Sinclair"},
                                 {0x03, "1986"},
                                 {0xFF, "Issue 7, page 42"}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(tape.archiveInfo[k].id, expected[k].id) << k;
        EXPECT_EQ(tape.archiveInfo[k].text, expected[k].text) << k;
    }

    // 255 is the longest text whose length fits the block's single length byte. The three empty
    // notes must leave no entry behind.
    settings.notes = {std::string(255, 'T'), "", "", ""};
    tape = readBack(buildImage(ImageKind::Tzx, settings, codeSpan(10)), LIBSPECTRUM_ID_TAPE_TZX);
    ASSERT_TRUE(tape.ok);
    ASSERT_EQ(tape.archiveInfo.size(), 1u);
    EXPECT_EQ(tape.archiveInfo[0].text, std::string(255, 'T'));
}

} // namespace
