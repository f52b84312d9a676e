#pragma once

#include <cstdint>
#include <string_view>

inline bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal digits of text from pos on, wrapping to the low 32 bits (unsigned
// arithmetic wraps without undefined behaviour); pos ends after them.
inline uint32_t readDecimalDigits(std::string_view text, std::size_t& pos)
{
    uint32_t value = 0;
    for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos)
        value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
    return value;
}
