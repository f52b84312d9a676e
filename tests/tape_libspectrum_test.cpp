#include "build_image.h"
#include "tape_bytes.h"

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <random>
#include <vector>

namespace {

struct ReadBlock {
    std::string data;
    libspectrum_dword pause;
};

struct ReadTape {
    bool ok = false;
    std::vector<ReadBlock> blocks;
    bool allRomBlocks = true;
};

// What an emulator's tape loader sees in the image.
ReadTape readBack(const std::string& image, libspectrum_id_t type)
{
    static const bool initialised = libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
    ReadTape result;
    libspectrum_tape* tape = libspectrum_tape_alloc();
    const auto* bytes = reinterpret_cast<const libspectrum_byte*>(image.data());
    result.ok = initialised &&
                libspectrum_tape_read(tape, bytes, image.size(), type, nullptr) == LIBSPECTRUM_ERROR_NONE;
    libspectrum_tape_iterator it;
    for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape); result.ok && b;
         b = libspectrum_tape_iterator_next(&it)) {
        result.allRomBlocks = result.allRomBlocks && libspectrum_tape_block_type(b) == LIBSPECTRUM_TAPE_BLOCK_ROM;
        const auto* data = reinterpret_cast<const char*>(libspectrum_tape_block_data(b));
        result.blocks.push_back({std::string(data, libspectrum_tape_block_data_length(b)),
                                 libspectrum_tape_block_pause(b)});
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
    ASSERT_EQ(data.size(), static_cast<std::size_t>(size) + 2);
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0xFF);
    EXPECT_EQ(data.substr(1, static_cast<std::size_t>(size)), codeBytes(0, size));

    for (const ReadBlock& block : tape.blocks) {
        EXPECT_EQ(xorOf(block.data), 0);
        if (type == LIBSPECTRUM_ID_TAPE_TZX) {
            EXPECT_EQ(block.pause, 1000u);
        }
    }
}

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
    return std::string(info.param.type == LIBSPECTRUM_ID_TAPE_TAP ? "Tap" : "Tzx") + "Size" +
           std::to_string(info.param.size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LibspectrumReadBack, ::testing::ValuesIn(readBackCases()), caseName);

} // namespace
