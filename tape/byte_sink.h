#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Where the image writers put their bytes: a file, or memory in the tests.
// Multi-byte values are little-endian, as on the Spectrum tape.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void writeBytes(const uint8_t* bytes, std::size_t count) = 0;

    void writeByte(int value);
    void writeWord(int32_t value);         // low 16 bits, low byte first
    void writeText(std::string_view text); // characters only, no terminator
};

// Collects everything in memory.
class MemorySink : public ByteSink {
public:
    void writeBytes(const uint8_t* bytes, std::size_t count) override;
    std::string bytes;
};
