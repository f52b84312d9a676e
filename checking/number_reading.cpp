/*
 * Reads signed decimal, hex and binary numbers from text. readNumberForm takes the sign and the
 * base mark and says where the digits start. From there readNumber stops at the first foreign
 * character and wraps, while readWholeNumber refuses such a text and holds large values at a
 * limit.
 */
#include "number_reading.h"

#include "decimal_digits.h"

#include <algorithm>

int digitValue(unsigned char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    // A digit too large for the base fails as well: A in base 10 has the value 10 and gives -1.
    return value < base ? value : -1;
}

NumberForm readNumberForm(std::string_view text, std::size_t pos)
{
    NumberForm form;
    // The sign comes before the mark: "-$1F" gives negative, base 16 and digits 2.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        form.negative = text[pos++] == '-';
    if (pos < text.size() && (text[pos] == '$' || text[pos] == '%'))
        form.base = text[pos++] == '$' ? 16 : 2;
    form.digits = pos;
    return form;
}

namespace {

// The digits of base from pos on, wrapping to the low 32 bits; unsigned
// arithmetic wraps without undefined behaviour.
uint32_t readDigits(std::string_view text, std::size_t pos, int base)
{
    if (base == 10)
        return readDecimalDigits(text, pos);
    uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(static_cast<unsigned char>(text[pos]), base);
        if (digit < 0)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    return value;
}

} // namespace

int32_t readNumber(std::string_view text)
{
    // Every line reads two plain decimal numbers: they take the short way.
    if (!text.empty() && text[0] >= '0' && text[0] <= '9')
        return static_cast<int32_t>(readDigits(text, 0, 10));
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    const NumberForm form = readNumberForm(text, pos);
    uint32_t value = readDigits(text, form.digits, form.base);
    // Negated while still unsigned, where wrapping is defined: 1 becomes 0xFFFFFFFF, which is -1
    // as int32_t.
    if (form.negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

std::optional<int64_t> readWholeNumber(std::string_view text)
{
    const NumberForm form = readNumberForm(text, 0);
    if (form.digits == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (std::size_t pos = form.digits; pos < text.size(); ++pos) {
        const int digit = digitValue(static_cast<unsigned char>(text[pos]), form.base);
        if (digit < 0)
            return std::nullopt;
        // Held at every step, so the product stays far inside 64 bits; the loop still runs on, to
        // refuse a bad character further along.
        value = std::min<int64_t>(value * form.base + digit, int64_t{1} << 40);
    }
    return form.negative ? -value : value;
}
