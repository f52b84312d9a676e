/*
 * Pairs a header with its data block, header first, because the ROM learns a file's length and
 * address from it.
 */
#include "image_writers.h"

Tape bytesTape(const std::string& tapeName, int32_t startAddress, std::span<const uint8_t> bytes, int blockType,
               int dataFlag)
{
    Tape tape;
    tape.blocks.push_back(bytesHeader(tapeName, startAddress, static_cast<int32_t>(bytes.size()), blockType));
    tape.blocks.push_back(dataBlock(dataFlag, bytes));
    return tape;
}
