#include "image_writers.h"

#include "tape_block.h"

namespace {

constexpr int kStandardSpeedBlock = 0x10;
constexpr int kPauseMs = 1000;

void writeBlockStart(ByteSink& out, int32_t length)
{
    out.writeByte(kStandardSpeedBlock);
    out.writeWord(kPauseMs);
    out.writeWord(length);
}

} // namespace

// TZX revision 1.00 with two standard speed data blocks.
bool writeTzxImage(ByteSink& out, const std::string& tapeName, int32_t startAddress, int32_t size,
                   int blockType, int dataFlag)
{
    if (!sizeFitsBuffer(size))
        return false;
    out.writeText("ZXTape!");
    out.writeByte(0x1A);
    out.writeByte(1);
    out.writeByte(0);
    writeBlockStart(out, kHeaderBlockLength);
    out.writeText(tapeHeaderBlock(tapeName, startAddress, size, blockType));
    writeBlockStart(out, size + 2);
    writeDataBlock(out, size, dataFlag);
    return true;
}
