#pragma once

#include "code_buffer.h"

#include <cstdint>
#include <span>
#include <sstream>
#include <string>

// "13 00 FF" as the bytes 0x13, 0x00, 0xFF.
inline std::string hexBytes(const std::string& hex)
{
    std::istringstream in(hex);
    std::string bytes;
    unsigned value = 0;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

inline std::string codeBytes(int32_t first, int32_t count)
{
    return std::string(reinterpret_cast<const char*>(codeBuffer.data()) + first, static_cast<std::size_t>(count));
}

// The first count bytes of the code buffer, as the save flow hands them to the writers.
inline std::span<const uint8_t> codeSpan(int32_t count)
{
    return std::span<const uint8_t>(codeBuffer.data(), static_cast<std::size_t>(count));
}

inline void fillCodeBuffer(uint8_t first)
{
    for (std::size_t i = 0; i < codeBuffer.size(); ++i)
        codeBuffer[i] = static_cast<uint8_t>(first + i);
}

inline int xorOf(const std::string& bytes)
{
    int parity = 0;
    for (char c : bytes)
        parity ^= static_cast<unsigned char>(c);
    return parity;
}
