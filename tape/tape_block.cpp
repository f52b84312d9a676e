/*
 * Builds ROM blocks and turns them into the bytes stored for them. The builders fill in only flag
 * and payload; the checksum is worked out at the moment of writing, so it matches the payload even
 * if that was changed after building.
 */
#include "tape_block.h"

#include <algorithm>

void writeRomBlock(ByteSink& out, const RomBlock& block)
{
    out.writeByte(block.flag);
    out.writeText(block.payload);
    const auto* bytes = reinterpret_cast<const uint8_t*>(block.payload.data());
    // The flag as seed makes it part of the checksum: flag 0xFF with payload 01 02 gives FF ^ 01 ^
    // 02 = FC.
    out.writeByte(xorParity({bytes, block.payload.size()}, block.flag));
}

std::string romBlockBytes(const RomBlock& block)
{
    MemorySink bytes;
    writeRomBlock(bytes, block);
    return bytes.bytes;
}

int xorParity(std::span<const uint8_t> bytes, int seed)
{
    int parity = seed;
    for (uint8_t byte : bytes)
        parity ^= byte;
    return parity;
}

std::string tapeNameField(const std::string& tapeName)
{
    // A longer name is cut here and a shorter one padded below: "GAME" gets six spaces.
    std::string field = tapeName.substr(0, kTapeNameLength);
    field.resize(kTapeNameLength, ' ');
    return field;
}

RomBlock headerBlock(int type, const std::string& tapeName, int32_t length, int32_t param1, int32_t param2)
{
    // The payload comes to 1 + 10 + 3 * 2 = 17 bytes; the fixed name length keeps the words at
    // offsets 11, 13 and 15.
    MemorySink payload;
    payload.writeByte(type);
    payload.writeText(tapeNameField(tapeName));
    payload.writeWord(length);
    payload.writeWord(param1);
    payload.writeWord(param2);
    return {kHeaderFlag, payload.bytes};
}

RomBlock bytesHeader(const std::string& tapeName, int32_t startAddress, int32_t size, int blockType)
{
    return headerBlock(blockType, tapeName, size, startAddress, 32768);
}

RomBlock dataBlock(int flag, std::span<const uint8_t> bytes)
{
    return {static_cast<uint8_t>(flag), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())};
}
