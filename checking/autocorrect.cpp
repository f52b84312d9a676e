/*
 * Swaps look-alike characters for hex digits in place, one for one, so a field keeps its length:
 * "O8l" becomes "081" and counts 2.
 */
#include "autocorrect.h"

#include <algorithm>

namespace {

char correctedChar(unsigned char c)
{
    // Laid out by hand: each digit's look-alikes on one line.
    // clang-format off
    switch (c) {
    case 'O': case 'o': return '0';
    case 'I': case 'i': case 'l': case 'L': return '1';
    case 'Z': case 'z': return '2';
    case 'S': case 's': return '5';
    case 'G': return '6';
    case 'T': return '7';
    case 'g': case 'q': return '9';
    case 'H': case 'R': return 'A';
    // The euro sign in Windows-1252.
    case 0x80: return 'E';
    default: return static_cast<char>(c);
    }
    // clang-format on
}

} // namespace

int autocorrectDataField(std::string& data)
{
    int replaced = 0;
    // Ten bytes take 20 characters; a shorter field is read to its end, and an empty one returns
    // 0.
    const std::size_t n = std::min<std::size_t>(data.size(), 20);
    for (std::size_t k = 0; k < n; ++k) {
        const char fixed = correctedChar(static_cast<unsigned char>(data[k]));
        if (fixed != data[k]) {
            data[k] = fixed;
            ++replaced;
        }
    }
    return replaced;
}
