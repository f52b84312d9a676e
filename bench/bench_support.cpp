#include "bench_support.h"

#include <cstdio>

std::vector<std::string> goodListingLines(int n)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(n));
    char text[64];
    for (int i = 1; i <= n; ++i) {
        const unsigned b = static_cast<unsigned>(i) & 0xFF;
        std::snprintf(text, sizeof text, "%d %02X%02X%02X%02X%02X%02X%02X%02X%02X%02X %u", i, b, b, b, b, b, b, b,
                      b, b, b, 10 * b);
        lines.emplace_back(text);
    }
    return lines;
}

std::string listingFileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
