#pragma once

#include "byte_sink.h"

#include <cstdint>
#include <string>

// XOR of seed and code buffer positions start .. start + count - 1.
int blockParity(int32_t start, int32_t count, int seed);

// The header's 10-byte file name: the first 10 characters, padded with spaces.
std::string tapeNameField(const std::string& tapeName);

// Each writer appends the image of code buffer positions 0 .. size - 1 to out.
// A size outside 0 to 65536 is refused: nothing is written and the result is false.
bool writeTapImage(ByteSink& out, const std::string& tapeName, int32_t startAddress, int32_t size,
                   int blockType, int dataFlag);
bool writeTzxImage(ByteSink& out, const std::string& tapeName, int32_t startAddress, int32_t size,
                   int blockType, int dataFlag);
bool writeBinImage(ByteSink& out, int32_t size);
