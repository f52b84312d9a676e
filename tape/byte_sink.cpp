/*
 * Breaks numbers and text down into bytes for the one virtual writeBytes, so a new kind of sink
 * has only that to implement.
 */
#include "byte_sink.h"

void ByteSink::writeByte(int value)
{
    const uint8_t byte = static_cast<uint8_t>(value & 0xFF);
    writeBytes(&byte, 1);
}

void ByteSink::writeWord(int32_t value)
{
    // For example, 24576 (0x6000) goes out as 00 60.
    const uint8_t word[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF)};
    writeBytes(word, 2);
}

void ByteSink::writeText(std::string_view text)
{
    writeBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void MemorySink::writeBytes(const uint8_t* data, std::size_t count)
{
    if (count > 0) // an empty piece may come without bytes
        bytes.append(reinterpret_cast<const char*>(data), count);
}
