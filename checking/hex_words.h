#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Plain hex characters eight at a time: nearly every data field of a listing
// is written in 0-9 and A-F, which whole words can read without a table.

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kTop = kOnes * 0x80;

// Bit 7 of every byte of word (all below 0x80) that is at least lo: adding
// 0x80 - lo carries into bit 7 exactly from lo on, never into the next byte.
constexpr uint64_t atLeast(uint64_t word, unsigned lo)
{
    return (word + kOnes * (0x80 - lo)) & kTop;
}

// The value of each of eight characters, one a byte, when all are 0-9 or A-F;
// false for any other character (look-alikes take the table instead).
inline bool strictHexNibbles(uint64_t word, uint64_t& nibbles)
{
    const uint64_t digit = atLeast(word, '0') & ~atLeast(word, '9' + 1);
    const uint64_t letter = atLeast(word, 'A') & ~atLeast(word, 'F' + 1);
    nibbles = (word & kOnes * 0x0F) + (letter >> 7) * 9;
    return ((word & kTop) | ((digit | letter) ^ kTop)) == 0;
}

// Four bytes from eight nibbles, first nibble high, in the four 16-bit lanes.
inline uint64_t pairLanes(uint64_t nibbles)
{
    constexpr uint64_t evenBytes = 0x00FF00FF00FF00FFu;
    return ((nibbles & evenBytes) << 4) | ((nibbles >> 8) & evenBytes);
}

inline int32_t laneSum(uint64_t lanes)
{
    return static_cast<int32_t>((lanes * 0x0001000100010001u) >> 48);
}

// The four lanes' bytes side by side in the low half.
inline uint32_t packLanes(uint64_t lanes)
{
    const uint64_t pairs = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFu;
    return static_cast<uint32_t>(pairs | (pairs >> 16));
}

// Twenty characters of 0-9 and A-F into ten bytes; their sum, or -1 when
// another character is among them (destination then holds nothing of use).
inline int32_t decodeStrictHexFieldByWords(const char* field, uint8_t* destination)
{
    if constexpr (std::endian::native != std::endian::little)
        return -1;
    uint64_t w0, w1, w2;
    std::memcpy(&w0, field, 8);
    std::memcpy(&w1, field + 8, 8);
    std::memcpy(&w2, field + 12, 8); // the last four characters in its upper half
    uint64_t n0, n1, n2;
    const bool strict = strictHexNibbles(w0, n0) & strictHexNibbles(w1, n1) & strictHexNibbles(w2, n2);
    if (!strict)
        return -1;
    const uint64_t l0 = pairLanes(n0), l1 = pairLanes(n1), l2 = pairLanes(n2) >> 32;
    const uint32_t b0 = packLanes(l0), b1 = packLanes(l1), b2 = packLanes(l2);
    std::memcpy(destination, &b0, 4);
    std::memcpy(destination + 4, &b1, 4);
    std::memcpy(destination + 8, &b2, 2);
    return laneSum(l0) + laneSum(l1) + laneSum(l2);
}

#if defined(__SSE2__)
// The characters from lo to hi: moved down to the lowest signed bytes, they
// take one compare.
[[gnu::always_inline]] inline __m128i charsBetween(__m128i chars, char lo, char hi)
{
    const __m128i moved = _mm_add_epi8(chars, _mm_set1_epi8(static_cast<char>(0x80 - lo)));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + (hi - lo + 1))));
}

// The same sixteen characters at a time, on every x86-64 processor: all
// bits of strict set where a character is 0-9 or A-F.
[[gnu::always_inline]] inline __m128i strictHexPairs(__m128i chars, __m128i& strict)
{
    const __m128i letter = charsBetween(chars, 'A', 'F');
    strict = _mm_or_si128(charsBetween(chars, '0', '9'), letter);
    const __m128i nibbles = _mm_add_epi8(_mm_and_si128(chars, _mm_set1_epi8(0x0F)),
                                         _mm_and_si128(letter, _mm_set1_epi8(9)));
    // Each 16-bit lane: its first character's value high, its second's low.
    return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(nibbles, _mm_set1_epi16(0x00FF)), 4), _mm_srli_epi16(nibbles, 8));
}

[[gnu::always_inline]] inline int32_t decodeStrictHexFieldBySse2(const char* field, uint8_t* destination)
{
    __m128i first, last;
    const __m128i pairs0to7 = strictHexPairs(_mm_loadu_si128(reinterpret_cast<const __m128i*>(field)), first);
    const __m128i pairs2to9 = strictHexPairs(_mm_loadu_si128(reinterpret_cast<const __m128i*>(field + 4)), last);
    if (_mm_movemask_epi8(_mm_and_si128(first, last)) != 0xFFFF)
        return -1;
    const __m128i bytes = _mm_packus_epi16(pairs0to7, pairs2to9);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(destination), bytes);
    const auto bytes8and9 = static_cast<uint16_t>(_mm_extract_epi16(bytes, 7));
    std::memcpy(destination + 8, &bytes8and9, 2);
    const int32_t sum0to7 = _mm_cvtsi128_si32(_mm_sad_epu8(bytes, _mm_setzero_si128()));
    return sum0to7 + (bytes8and9 & 0xFF) + (bytes8and9 >> 8);
}
#endif

[[gnu::always_inline]] inline int32_t decodeStrictHexField(const char* field, uint8_t* destination)
{
#if defined(__SSE2__)
    return decodeStrictHexFieldBySse2(field, destination);
#else
    return decodeStrictHexFieldByWords(field, destination);
#endif
}
