#include "image_writers.h"

#include "tape_block.h"

// Each block behind its 16-bit length; nothing else in the file.
bool writeTapImage(ByteSink& out, const std::string& tapeName, int32_t startAddress, int32_t size,
                   int blockType, int dataFlag)
{
    if (!sizeFitsBuffer(size))
        return false;
    out.writeWord(kHeaderBlockLength);
    out.writeText(tapeHeaderBlock(tapeName, startAddress, size, blockType));
    out.writeWord(size + 2);
    writeDataBlock(out, size, dataFlag);
    return true;
}
