#pragma once

#include "byte_sink.h"

#include <cstdint>
#include <string>

// The two blocks the Spectrum ROM saves for a file of bytes, shared by the TAP and TZX writers.
constexpr int kHeaderBlockLength = 19;

// Whether size bytes from the buffer's start lie inside the code buffer.
bool sizeFitsBuffer(int32_t size);

// Flag 0, type, name, length, start, 32768 and the XOR checksum: 19 bytes.
std::string tapeHeaderBlock(const std::string& tapeName, int32_t startAddress, int32_t size,
                            int blockType);

// Flag, code buffer positions 0 .. size - 1, checksum. The caller checks the size.
void writeDataBlock(ByteSink& out, int32_t size, int dataFlag);
