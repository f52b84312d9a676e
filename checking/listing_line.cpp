#include "listing_line.h"

#include "byte_scan.h"
#include "decimal_digits.h"

namespace {

// Field k without copying.
std::string_view fieldView(std::string_view text, int k, char sep)
{
    if (k < 1)
        k = 1;
    std::size_t start = 0;
    for (int field = 1; field < k; ++field) {
        const std::size_t next = text.find(sep, start);
        if (next == std::string_view::npos)
            return {};
        start = next + 1;
    }
    const std::size_t end = text.find(sep, start);
    return text.substr(start, end == std::string_view::npos ? text.npos : end - start);
}

// Marks the spaces of a word: a space XOR spaces is a zero byte.
std::size_t nextSpace(std::string_view line, std::size_t k)
{
    constexpr uint64_t spaces = 0x2020202020202020u;
    return findByte(
        line, k, [](uint64_t word) { return bytesBelow(word ^ spaces, 1); }, [](char c) { return c == ' '; });
}

} // namespace

int digitValue(unsigned char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    return value < base ? value : -1;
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

std::string fieldAt(std::string_view text, int k, std::string_view separator)
{
    return std::string(fieldView(text, k, separator.empty() ? '\0' : separator.front()));
}

int32_t readNumber(std::string_view text)
{
    // Every line reads two plain decimal numbers: they take the short way.
    if (!text.empty() && isDecimalDigit(text[0]))
        return static_cast<int32_t>(readDigits(text, 0, 10));

    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos < text.size() && text[pos] == '%') {
        base = 2;
        ++pos;
    }
    uint32_t value = readDigits(text, pos, base);
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

// The autocheck reads these three fields from every line.
LineFields splitLineFields(std::string_view line)
{
    LineFields fields;
    const std::size_t n = line.size();
    const std::size_t first = nextSpace(line, 0);
    fields.number = line.substr(0, first);
    if (first == n)
        return fields;
    const std::size_t second = nextSpace(line, first + 1);
    fields.data = line.substr(first + 1, second - first - 1);
    if (second == n)
        return fields;
    const std::size_t third = nextSpace(line, second + 1);
    fields.checksum = line.substr(second + 1, third - second - 1);
    return fields;
}

int32_t readLineNumber(std::string_view line)
{
    return readNumber(splitLineFields(line).number);
}

std::string readDataField(std::string_view line)
{
    return std::string(splitLineFields(line).data);
}

int32_t readChecksum(std::string_view line)
{
    return readNumber(splitLineFields(line).checksum);
}
