#include "image_writers.h"

// The bytes alone: no header, length or checksum.
void writeBinImage(ByteSink& out, std::span<const uint8_t> bytes)
{
    out.writeBytes(bytes.data(), bytes.size());
}
