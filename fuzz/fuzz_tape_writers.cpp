/*
 * Writes one stretch of code as TAP, TZX and plain binary, checks the three sizes and reads both
 * tapes back with libspectrum. The input holds two size bytes, four start bytes, one for the
 * name's length, then the name and a fill pattern. The code passes through the shared codeBuffer,
 * which must be filled before the writers read it.
 */
#include "build_image.h"
#include "code_buffer.h"
#include "fuzz_check.h"
#include "image_writers.h"

#include <libspectrum.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Reads an image back with libspectrum; every block must XOR to 0.
void checkReadBack(const std::string& image, libspectrum_id_t type, std::size_t dataLength)
{
    libspectrum_tape* tape = libspectrum_tape_alloc();
    FUZZ_CHECK(libspectrum_tape_read(tape, reinterpret_cast<const libspectrum_byte*>(image.data()), image.size(), type,
                                     nullptr)
               == LIBSPECTRUM_ERROR_NONE);
    libspectrum_tape_iterator iterator;
    int blocks = 0;
    for (libspectrum_tape_block* block = libspectrum_tape_iterator_init(&iterator, tape); block;
         block = libspectrum_tape_iterator_next(&iterator)) {
        FUZZ_CHECK(libspectrum_tape_block_type(block) == LIBSPECTRUM_TAPE_BLOCK_ROM);
        const libspectrum_byte* bytes = libspectrum_tape_block_data(block);
        const std::size_t length = libspectrum_tape_block_data_length(block);
        // The header holds 17 bytes and the code block dataLength; a flag byte before and a
        // checksum byte after add 2 to each.
        FUZZ_CHECK(length == (blocks == 0 ? 19u : dataLength + 2));
        int parity = 0;
        for (std::size_t k = 0; k < length; ++k)
            parity ^= bytes[k];
        // The checksum is the XOR of the bytes before it and so cancels them: FF, 01 and checksum
        // FE give 0.
        FUZZ_CHECK(parity == 0);
        ++blocks;
    }
    FUZZ_CHECK(blocks == 2);
    libspectrum_tape_free(tape);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const bool initialised = libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
    FUZZ_CHECK(initialised);
    if (size < 7)
        return 0;
    // Sizes a save command can ask for: 0 to 65533.
    const int32_t imageSize = (data[0] | data[1] << 8) % 65534;
    const int32_t start = static_cast<int32_t>(static_cast<uint32_t>(data[2]) | data[3] << 8 | data[4] << 16
                                               | static_cast<uint32_t>(data[5]) << 24);
    const std::size_t nameLength = data[6] % 16;
    if (size < 7 + nameLength)
        return 0;
    const std::string name(reinterpret_cast<const char*>(data + 7), nameLength);
    const uint8_t* fill = data + 7 + nameLength;
    const std::size_t fillSize = size - 7 - nameLength;
    // A short pattern repeats over the whole image; an empty one gives zeros, since a remainder by
    // 0 is undefined.
    for (std::size_t p = 0; p < static_cast<std::size_t>(imageSize); ++p)
        codeBuffer[p] = fillSize ? fill[p % fillSize] : 0;

    MemorySink tap, tzx, bin;
    const std::span<const uint8_t> code(codeBuffer.data(), static_cast<std::size_t>(imageSize));
    writeTap(tap, bytesTape(name, start, code, 3, 255));
    writeTzx(tzx, bytesTape(name, start, code, 3, 255));
    writeBinImage(bin, code);
    // With n code bytes, TAP puts a 2-byte length before each block: 2 + 19 + 2 + (n + 2) = n +
    // 25. TZX has a 10-byte file header and 5 bytes before each block: 10 + 5 + 19 + 5 + (n + 2) =
    // n + 41.
    FUZZ_CHECK(tap.bytes.size() == static_cast<std::size_t>(imageSize) + 25);
    FUZZ_CHECK(tzx.bytes.size() == static_cast<std::size_t>(imageSize) + 41);
    FUZZ_CHECK(bin.bytes.size() == static_cast<std::size_t>(imageSize));
    checkReadBack(tap.bytes, LIBSPECTRUM_ID_TAPE_TAP, static_cast<std::size_t>(imageSize));
    checkReadBack(tzx.bytes, LIBSPECTRUM_ID_TAPE_TZX, static_cast<std::size_t>(imageSize));

    // Sizes no command may pass give no bytes to write.
    const int32_t outside = (data[0] & 1) ? -1 - data[1] : 65537 + data[1];
    // An odd first byte tries -1 down to -256, an even one 65537 to 65792.
    FUZZ_CHECK(!codeBufferBytes(outside));
    return 0;
}
