/*
 * Converts text between UTF-8 and the one-byte Windows-1252 code page and tests whether bytes are
 * well-formed UTF-8. Decoding goes in two steps: utf8SequenceAt validates and measures a sequence,
 * and only then may codePointAt assemble its bits. One table serves both directions, by index from
 * byte to code and by search from code to byte. Nothing is kept between calls.
 */
#include "windows_1252.h"

#include <algorithm>
#include <cstdint>

namespace {

// Windows-1252 0x80 to 0x9F; its five undefined codes stand for the C1 controls.
// Laid out by hand: eight codes a row, as code page tables print them.
// clang-format off
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

void appendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes are enough, since no code from cp1252 exceeds 0x2122: 0x20AC becomes E2 82
        // AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

uint32_t cp1252(unsigned char c)
{
    return c >= 0x80 && c <= 0x9F ? kCp1252High[c - 0x80] : c;
}

// Length of the well-formed UTF-8 sequence at text[k], or 0.
std::size_t utf8SequenceAt(std::string_view text, std::size_t k)
{
    const auto at = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
    const unsigned char lead = at(k);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out as leads because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range narrows for some leads: E0 and F0 would otherwise admit overlong
        // forms, ED the surrogates, F4 codes past 0x10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // Must precede the reads below, which would run past the end on a sequence cut short.
    if (length == 0 || k + length > text.size())
        return 0;
    if (at(k + 1) < low || at(k + 1) > high)
        return 0;
    for (std::size_t j = 2; j < length; ++j) {
        if (at(k + j) < 0x80 || at(k + j) > 0xBF)
            return 0;
    }
    return length;
}

uint32_t codePointAt(std::string_view text, std::size_t k, std::size_t length)
{
    const auto at = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
    // The shift drops the lead's length bits: for length 3 the mask is 0x0F, so E2 82 AC gives 2,
    // then 0x82, then 0x20AC.
    uint32_t code = at(k) & (0xFF >> (length + 1));
    for (std::size_t j = 1; j < length; ++j)
        code = (code << 6) | (at(k + j) & 0x3F);
    return code;
}

char windows1252Byte(uint32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    // The five undefined codes are found here too, so byte 0x81 survives a round trip.
    for (int k = 0; k < 32; ++k) {
        if (kCp1252High[k] == code)
            return static_cast<char>(0x80 + k);
    }
    return '?';
}

} // namespace

bool isUtf8(std::string_view text)
{
    for (std::size_t k = 0; k < text.size();) {
        if (static_cast<unsigned char>(text[k]) < 0x80) {
            ++k;
            continue;
        }
        const std::size_t length = utf8SequenceAt(text, k);
        if (length == 0)
            return false;
        k += length;
    }
    return true;
}

std::string windows1252FromUtf8(std::string_view text)
{
    std::string out;
    // Enough for the whole result: each step takes at least one byte and adds exactly one.
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        if (static_cast<unsigned char>(text[k]) < 0x80) {
            out += text[k++];
            continue;
        }
        const std::size_t length = utf8SequenceAt(text, k);
        out += length == 0 ? '?' : windows1252Byte(codePointAt(text, k, length));
        // A malformed byte is passed over alone, so decoding picks up again at the next valid
        // character.
        k += length == 0 ? 1 : length;
    }
    return out;
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, cp1252(static_cast<unsigned char>(c)));
    return out;
}

std::string tapeTextFromUtf8(std::string_view what, std::string_view utf8, std::vector<std::string>& warnings)
{
    std::string text = windows1252FromUtf8(utf8);
    // Each "?" beyond those typed stands for a character the code page lacks.
    const auto lost = std::count(text.begin(), text.end(), '?') - std::count(utf8.begin(), utf8.end(), '?');
    // With one "?" typed and one character lost, the counts are 2 and 1, so lost is 1 and the
    // singular wording is used.
    if (lost > 0)
        warnings.push_back(std::string(what) + ": " + std::to_string(lost)
                           + (lost == 1 ? " character cannot be written in Windows-1252 and becomes ?"
                                        : " characters cannot be written in Windows-1252 and become ?"));
    return text;
}
