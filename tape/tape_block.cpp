#include "tape_block.h"

#include "code_buffer.h"
#include "image_writers.h"

#include <algorithm>

bool sizeFitsBuffer(int32_t size)
{
    return size >= 0 && size <= kCodeBufferSize;
}

int blockParity(int32_t start, int32_t count, int seed)
{
    // Positions outside the buffer are skipped, never read.
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t end = std::min<int64_t>(int64_t{start} + count, kCodeBufferSize);
    int parity = seed;
    for (int64_t p = first; p < end; ++p)
        parity ^= codeBuffer[static_cast<std::size_t>(p)];
    return parity;
}

std::string tapeNameField(const std::string& tapeName)
{
    std::string field = tapeName.substr(0, 10);
    field.resize(10, ' ');
    return field;
}

std::string tapeHeaderBlock(const std::string& tapeName, int32_t startAddress, int32_t size,
                            int blockType)
{
    MemorySink header;
    header.writeByte(0);
    header.writeByte(blockType);
    header.writeText(tapeNameField(tapeName));
    header.writeWord(size);
    header.writeWord(startAddress);
    header.writeWord(32768);
    int checksum = 0;
    for (char c : header.bytes)
        checksum ^= static_cast<unsigned char>(c);
    header.writeByte(checksum);
    return header.bytes;
}

void writeDataBlock(ByteSink& out, int32_t size, int dataFlag)
{
    out.writeByte(dataFlag);
    out.writeBytes(codeBuffer.data(), static_cast<std::size_t>(size));
    out.writeByte(blockParity(0, size, dataFlag));
}
