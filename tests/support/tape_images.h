#pragma once

#include "code_buffer.h"
#include "image_writers.h"
#include "tape_block.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

// Shorthands the tests of the tape formats check against.

// The two-block images of a file of bytes.
inline void writeTapImage(ByteSink& out, const std::string& tapeName, int32_t startAddress,
                          std::span<const uint8_t> bytes, int blockType, int dataFlag)
{
    writeTap(out, bytesTape(tapeName, startAddress, bytes, blockType, dataFlag));
}

inline void writeTzxImage(ByteSink& out, const std::string& tapeName, int32_t startAddress,
                          std::span<const uint8_t> bytes, int blockType, int dataFlag)
{
    writeTzx(out, bytesTape(tapeName, startAddress, bytes, blockType, dataFlag));
}

// Flag 0, type, name, length, start, 32768 and the XOR checksum: the 19 bytes of bytesHeader.
inline std::string tapeHeaderBlock(const std::string& tapeName, int32_t startAddress, int32_t size, int blockType)
{
    return romBlockBytes(bytesHeader(tapeName, startAddress, size, blockType));
}

// XOR of seed and code buffer positions start .. start + count - 1 that lie
// inside the buffer; positions outside it are skipped, never read.
inline int blockParity(int32_t start, int32_t count, int seed)
{
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t end = std::min<int64_t>(int64_t{start} + count, kCodeBufferSize);
    if (end <= first)
        return seed;
    return xorParity(
        std::span(codeBuffer).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first)), seed);
}
