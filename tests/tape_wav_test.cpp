/*
 * Checks the WAV form of a tape image in two ways. The read-back test has an external tool turn
 * the sound into a TZX and compares the blocks found there with those cut from a TAP built from
 * the same settings and code. The other tests look at the output directly: header, silence, signal
 * levels and duration, then the size of the pieces written. The code bytes sit in a shared buffer,
 * so a test fills it before building an image.
 */
#include "build_image.h"
#include "image_writers.h"
#include "tape_bytes.h"
#include "tape_tools.h"

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <random>
#include <vector>

namespace {

// Little-endian read, highest byte first: 44 AC 00 00 gives 0x0000AC44, which is 44100. The string
// must hold at least offset + 4 characters.
uint32_t dword(const std::string& bytes, std::size_t offset)
{
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(k)]);
    return value;
}

// The data of every block libspectrum finds in a tape file, whatever the block's timing.
std::vector<std::string> blockData(const std::string& image)
{
    static const bool initialised = libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
    std::vector<std::string> blocks;
    libspectrum_tape* tape = libspectrum_tape_alloc();
    const auto* bytes = reinterpret_cast<const libspectrum_byte*>(image.data());
    // A failed read leaves the list empty, so the caller's count comparison reports it.
    if (initialised
        && libspectrum_tape_read(tape, bytes, image.size(), LIBSPECTRUM_ID_UNKNOWN, "back.tzx")
            == LIBSPECTRUM_ERROR_NONE) {
        libspectrum_tape_iterator it;
        for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape); b;
             b = libspectrum_tape_iterator_next(&it)) {
            const auto type = libspectrum_tape_block_type(b);
            if (type == LIBSPECTRUM_TAPE_BLOCK_ROM || type == LIBSPECTRUM_TAPE_BLOCK_TURBO)
                blocks.emplace_back(reinterpret_cast<const char*>(libspectrum_tape_block_data(b)),
                                    libspectrum_tape_block_data_length(b));
        }
    }
    libspectrum_tape_free(tape);
    return blocks;
}

// The TAP's blocks: flag, payload and checksum each.
std::vector<std::string> tapBlocks(const std::string& tap)
{
    std::vector<std::string> blocks;
    // Each block follows a two-byte little-endian length that does not count itself: 13 00 means
    // 19 bytes, and the next length starts 21 further on.
    for (std::size_t at = 0; at + 2 <= tap.size();) {
        const std::size_t length = static_cast<unsigned char>(tap[at]) | static_cast<unsigned char>(tap[at + 1]) << 8;
        blocks.push_back(tap.substr(at + 2, length));
        at += 2 + length;
    }
    return blocks;
}

struct SoundCase {
    int32_t size;
    bool loader;
};

class WavReadBack : public ::testing::TestWithParam<SoundCase> {};

TEST_P(WavReadBack, DecodesIntoTheTapsBlocks)
{
    const auto [size, loader] = GetParam();
    // Seeding with the size gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(static_cast<unsigned>(size));
    for (uint8_t& byte : codeBuffer)
        byte = static_cast<uint8_t>(random());
    ImageSettings settings;
    settings.startAddress = 32768; // the sound does not care whether the code fits in memory
    settings.basicLoader = loader;
    ScratchFolder folder;
    folder.write("t.wav", buildImage(ImageKind::Wav, settings, codeSpan(size)));
    const ToolRun run = runTool(folder, std::string(AUDIO2TAPE) + " t.wav back.tzx");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> expected = tapBlocks(buildImage(ImageKind::Tap, settings, codeSpan(size)));
    const std::vector<std::string> decoded = blockData(folder.read("back.tzx"));
    // A mismatch must end the test here, as the loop indexes decoded by expected's count.
    ASSERT_EQ(decoded.size(), expected.size()) << run.output;
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(decoded[k] == expected[k]) << "block " << k;
}

// 65533 bytes with flag and checksum make 65535, the most a TAP's 16-bit length can hold.
INSTANTIATE_TEST_SUITE_P(Sizes, WavReadBack,
                         ::testing::Values(SoundCase{1, false}, SoundCase{1, true}, SoundCase{10, false},
                                           SoundCase{10, true}, SoundCase{65533, false}, SoundCase{65533, true}),
                         [](const auto& info) {
                             return "Size" + std::to_string(info.param.size) + (info.param.loader ? "Loader" : "");
                         });

// Counts what passes through without keeping it.
class CountingSink : public ByteSink {
public:
    void writeBytes(const uint8_t*, std::size_t count) override
    {
        total += count;
        largest = std::max(largest, count);
    }
    std::size_t total = 0;
    std::size_t largest = 0;
};

TEST(Wav, MonoEightBitAt44100WithASecondOfSilenceAroundEachBlock)
{
    fillCodeBuffer(0);
    const std::string wav = buildImage(ImageKind::Wav, ImageSettings{}, codeSpan(0));
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(dword(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 16), hexBytes("57 41 56 45 66 6D 74 20 10 00 00 00 01 00 01 00"));
    EXPECT_EQ(dword(wav, 24), 44100u);
    EXPECT_EQ(dword(wav, 28), 44100u);
    EXPECT_EQ(wav.substr(32, 8), hexBytes("01 00 08 00 64 61 74 61"));
    const uint32_t samples = dword(wav, 40);
    // An odd sample count gets one padding byte, which the data length at 40 leaves out.
    EXPECT_EQ(wav.size(), 44u + samples + samples % 2);
    // Header: 8063 pilot pulses of 2168 T-states, sync, 19 bytes; data: 3223 pulses, sync, 2 bytes.
    const std::string sound = wav.substr(44, samples);
    EXPECT_EQ(sound.substr(0, 44100), std::string(44100, '\x80'));
    EXPECT_EQ(sound.substr(sound.size() - 44100 - 44, 44100), std::string(44100, '\x80'));
    EXPECT_EQ(sound.find_first_not_of('\x80'), 44100u);
    for (char level : sound)
        ASSERT_TRUE(level == '\x80' || level == '\xE0' || level == '\x20');
    const double seconds = samples / 44100.0;
    // Three seconds of silence plus pilots and syncs at 3.5 MHz come to about 9.99 s, without the
    // data bits. The upper bound adds 21 bytes of 8 bits, two pulses each, at 1710 T-states a
    // pulse: about 0.16 s, plus 10 ms of slack.
    const double expected = 3 + (8063 * 2168 + 3223 * 2168 + 2 * (667 + 735)) / 3.5e6;
    EXPECT_GT(seconds, expected);
    EXPECT_LT(seconds, expected + (21 * 8 * 2 * 1710) / 3.5e6 + 0.01);
}

TEST(Wav, StreamsInPiecesOfBoundedSize)
{
    fillCodeBuffer(0);
    CountingSink sink;
    writeImage(sink, ImageKind::Wav, ImageSettings{}, codeSpan(65533));
    // More than four minutes of samples, 10584000 bytes, must pass while no single write exceeds
    // 64 KiB.
    EXPECT_GT(sink.total, 44100u * 60 * 4);
    EXPECT_LE(sink.largest, 65536u);
}

} // namespace
