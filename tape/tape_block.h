#pragma once

#include "byte_sink.h"

#include <cstdint>
#include <span>
#include <string>

// One block as the ROM saves it: a flag byte, the payload, and the XOR of both as checksum.
// Flags below 128 mark a header (a longer pilot tone on tape), 255 the data after it.
struct RomBlock {
    uint8_t flag = 0;
    std::string payload;
};

constexpr int kHeaderFlag = 0;
constexpr int kDataFlag = 255;
constexpr int kProgramType = 0;
constexpr int kBytesType = 3;

// Flag, payload and checksum: the bytes that TAP and TZX store for the block.
void writeRomBlock(ByteSink& out, const RomBlock& block);
std::string romBlockBytes(const RomBlock& block);

// seed XORed with every byte.
int xorParity(std::span<const uint8_t> bytes, int seed);

// The header's 10-byte file name: the first 10 characters, padded with spaces.
inline constexpr std::size_t kTapeNameLength = 10;
std::string tapeNameField(const std::string& tapeName);

// A header of the given type: name, data length, then the two parameters, each kept to 16 bits.
RomBlock headerBlock(int type, const std::string& tapeName, int32_t length, int32_t param1, int32_t param2);

// The header of a file of bytes: parameter 1 is the start address, parameter 2 is 32768.
RomBlock bytesHeader(const std::string& tapeName, int32_t startAddress, int32_t size, int blockType);

RomBlock dataBlock(int flag, std::span<const uint8_t> bytes);
