#pragma once

#include "image_writers.h"
#include "tape_block.h"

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
