#pragma once

#include "byte_sink.h"
#include "tape.h"

#include <cstdint>
#include <span>
#include <string>

// Each writer appends one image of the tape to out, walking its blocks in order.
void writeTap(ByteSink& out, const Tape& tape);
void writeTzx(ByteSink& out, const Tape& tape); // archive notes first when there are any
void writeWav(ByteSink& out, const Tape& tape); // the ROM blocks as sound; streams, whatever the size

// The tape of a file of bytes: the header of the given type for start and the size of bytes,
// then the data block with the given flag.
Tape bytesTape(const std::string& tapeName, int32_t startAddress, std::span<const uint8_t> bytes, int blockType,
               int dataFlag);

// The bytes alone.
void writeBinImage(ByteSink& out, std::span<const uint8_t> bytes);
