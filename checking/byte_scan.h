#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Byte searches that look at eight bytes at a time where they can: listing
// files are long and their lines short, so a call per byte would dominate.

// Marks (high bit) every byte of word below limit, for a limit up to 128. The
// first marked byte in memory order is always right; later ones may be false marks.
constexpr uint64_t bytesBelow(uint64_t word, uint8_t limit)
{
    constexpr uint64_t ones = 0x0101010101010101u;
    return (word - ones * limit) & ~word & (ones * 0x80);
}

// Position of the first byte from k on that isWanted accepts, or text.size().
// marks(word) must mark at least every wanted byte, and its first mark must be right.
template <typename Marks, typename Wanted>
std::size_t findByte(std::string_view text, std::size_t k, Marks marks, Wanted isWanted)
{
    const std::size_t n = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        while (k + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, text.data() + k, 8);
            const uint64_t marked = marks(word);
            if (marked == 0) {
                k += 8;
                continue;
            }
            k += static_cast<std::size_t>(std::countr_zero(marked)) / 8;
            if (isWanted(text[k]))
                return k;
            ++k;
        }
    }
    while (k < n && !isWanted(text[k]))
        ++k;
    return k;
}

// Position of the first byte from k on below limit (up to 128) that isWanted
// accepts, or text.size(); sixteen bytes at a time on x86-64.
template <typename Wanted>
std::size_t findByteBelow(std::string_view text, std::size_t k, uint8_t limit, Wanted isWanted)
{
#if defined(__SSE2__)
    const __m128i highest = _mm_set1_epi8(static_cast<char>(limit - 1));
    while (k + 16 <= text.size()) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + k));
        // A byte is at most limit - 1, unsigned, when it is the smaller of the two.
        auto marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chars, highest), chars)));
        for (; marks != 0; marks &= marks - 1) {
            const std::size_t at = k + static_cast<std::size_t>(std::countr_zero(marks));
            if (isWanted(text[at]))
                return at;
        }
        k += 16;
    }
#endif
    return findByte(
        text, k, [limit](uint64_t word) { return bytesBelow(word, limit); }, isWanted);
}
