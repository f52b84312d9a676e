/*
 * Compares the field, number and look-alike readers with slow models over arbitrary bytes and
 * stops at the first difference. The first input byte gives a signed field number, the second
 * serves both as separator and as the character to classify, and the rest is the text, whose first
 * two bytes also form the hex pair.
 */
#include "fuzz_check.h"
#include "listing_line.h"
#include "look_alike.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Slow, plain models to compare against.

std::string modelFieldAt(const std::string& text, int k, char sep)
{
    // Fields count from 1 and a lower number means the first: in "a,b,c" 2 gives b, -3 gives a and
    // 9 gives nothing.
    if (k < 1)
        k = 1;
    std::string field;
    int current = 1;
    for (char c : text) {
        if (c == sep)
            ++current;
        else if (current == k)
            field += c;
    }
    return field;
}

int32_t modelReadNumber(const std::string& text)
{
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    bool negative = false;
    if (p < text.size() && text[p] == '-') {
        negative = true;
        ++p;
    } else if (p < text.size() && text[p] == '+') {
        ++p;
    }
    const std::string hex = "0123456789abcdef";
    int base = 10;
    // The base mark follows the sign, so -$10 is -16, while in $-10 the minus ends the number at
    // 0.
    if (p < text.size() && text[p] == '$') {
        base = 16;
        ++p;
    } else if (p < text.size() && text[p] == '%') {
        base = 2;
        ++p;
    }
    int64_t value = 0; // kept modulo 2^32 at every step
    for (; p < text.size(); ++p) {
        char c = text[p];
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        const std::size_t digit = hex.find(c);
        if (digit == std::string::npos || static_cast<int>(digit) >= base)
            break;
        // The value is below 2^32 before this step and below 2^36 within it, so int64_t cannot
        // overflow however long the text is.
        value = (value * base + static_cast<int64_t>(digit)) % 4294967296LL;
    }
    // The remainder brings a negated 0 back from 2^32 to 0.
    if (negative)
        value = (4294967296LL - value) % 4294967296LL;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int modelRow(unsigned char c)
{
    const char* rows[16] = {"0OQo", "1ILl!", "2Zz",   "3",  "4",  "5Ss$", "6G",         "7T?/",
                            "8&",   "9gq",   "AaHPR", "Bb", "Cc", "Dd",   "Ee\x80\xA3", "Ffr"};
    for (int v = 0; v < 16; ++v)
        for (const char* r = rows[v]; *r; ++r)
            if (static_cast<unsigned char>(*r) == c)
                return v;
    return -1;
}

int modelDigit(unsigned char c)
{
    // The character's own row comes first: g is 9 although G is 6, while h has no row and takes
    // the 10 of H.
    if (modelRow(c) < 0 && c >= 'a' && c <= 'z')
        return modelRow(static_cast<unsigned char>(c - 'a' + 'A'));
    return modelRow(c);
}

int32_t modelReadHexPair(std::string pair)
{
    while (!pair.empty() && pair.front() == ' ')
        pair.erase(0, 1);
    while (!pair.empty() && pair.back() == ' ')
        pair.pop_back();
    if (!pair.empty() && pair.front() == '$') {
        pair.erase(0, 1);
        while (!pair.empty() && pair.front() == ' ')
            pair.erase(0, 1);
    }
    uint32_t value = 0;
    for (char c : pair) {
        // Multiplying before the digit is known lets an unreadable character still take up a
        // place: 4x gives 64, not 4.
        value *= 16;
        const int d = modelDigit(static_cast<unsigned char>(c));
        if (d < 0)
            break;
        value += static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int k = static_cast<int8_t>(data[0]);
    const char sep = static_cast<char>(data[1]);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    FUZZ_CHECK(fieldAt(text, k, std::string(1, sep)) == modelFieldAt(text, k, sep));
    FUZZ_CHECK(readNumber(text) == modelReadNumber(text));
    const std::string pair = text.substr(0, 2);
    FUZZ_CHECK(readHexPair(pair) == modelReadHexPair(pair));
    const unsigned char c = static_cast<unsigned char>(sep);
    FUZZ_CHECK(isAllowedDataChar(c) == (modelRow(c) >= 0));
    FUZZ_CHECK(lookAlikeValue(c) == modelRow(c));
    return 0;
}
