#include "image_writers.h"

#include "code_buffer.h"
#include "tape_block.h"

// The bytes alone: no header, length or checksum.
bool writeBinImage(ByteSink& out, int32_t size)
{
    if (!sizeFitsBuffer(size))
        return false;
    out.writeBytes(codeBuffer.data(), static_cast<std::size_t>(size));
    return true;
}
