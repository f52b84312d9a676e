#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

inline bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bit 7 of every byte of word that is a decimal digit.
[[gnu::always_inline]] inline uint64_t digitMarks(uint64_t word)
{
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t top = ones * 0x80;
    const uint64_t low = word & ~top; // below 0x80, so sums stay within their byte
    return ((low + ones * (0x80 - '0')) & ~(low + ones * (0x80 - '9' - 1)) & ~word) & top;
}

// How many bytes of word, the first in memory first, are decimal digits
// before one that is not: 8 when all are.
[[gnu::always_inline]] inline int leadingDigitCount(uint64_t word)
{
    constexpr uint64_t top = 0x0101010101010101u * 0x80;
    return std::countr_zero(~digitMarks(word) & top) / 8;
}

// The number of eight digit values, one a byte, the first byte in memory the
// most significant: a number of fewer digits stands at the top, zeros before it.
[[gnu::always_inline]] inline uint32_t eightDigitsValue(uint64_t v)
{
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)))
         + (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))))
        >> 32;
    return static_cast<uint32_t>(v);
}

// Up to seven leading digits of eight characters at once: a listing's numbers
// are one to four digits long and vary from line to line, where a loop's exit
// would be guessed wrong. Their count goes into count (8 when all are digits,
// then the caller reads on the long way).
[[gnu::always_inline]] inline uint32_t leadingDigitsOfWord(uint64_t word, int& count)
{
    constexpr uint64_t ones = 0x0101010101010101u;
    count = leadingDigitCount(word);
    if (count == 0 || count == 8)
        return 0;
    // The digits moved to the top, zeros before them.
    return eightDigitsValue((word - ones * '0') << (8 * (8 - count)));
}

// The decimal digits of text from pos on, wrapping to the low 32 bits (unsigned
// arithmetic wraps without undefined behaviour); pos ends after them.
[[gnu::always_inline]] inline uint32_t readDecimalDigits(std::string_view text, std::size_t& pos)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (text.size() >= 8 && pos < text.size()) {
            // Near the end, the last eight characters shifted down to pos,
            // zeros after them: a checksum ends most lines.
            uint64_t word;
            const std::size_t from = std::min(pos, text.size() - 8);
            std::memcpy(&word, text.data() + from, 8);
            word >>= 8 * (pos - from);
            int count = 0;
            const uint32_t value = leadingDigitsOfWord(word, count);
            if (count < 8) {
                pos += static_cast<std::size_t>(count);
                return value;
            }
        }
    }
    uint32_t value = 0;
    for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos)
        value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
    return value;
}
