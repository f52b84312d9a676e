#include "listing_line.h"

namespace {

// Field k without copying; the autocheck reads three fields of every line.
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

} // namespace

std::string fieldAt(std::string_view text, int k, std::string_view separator)
{
    return std::string(fieldView(text, k, separator.empty() ? '\0' : separator.front()));
}

int32_t readNumber(std::string_view text)
{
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
    // Unsigned arithmetic wraps without undefined behaviour.
    uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(static_cast<unsigned char>(text[pos]), base);
        if (digit < 0)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

int32_t readLineNumber(std::string_view line)
{
    return readNumber(fieldView(line, 1, ' '));
}

std::string readDataField(std::string_view line)
{
    return std::string(fieldView(line, 2, ' '));
}

int32_t readChecksum(std::string_view line)
{
    return readNumber(fieldView(line, 3, ' '));
}
