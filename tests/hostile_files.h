#pragma once

#include <string>
#include <vector>

// Files nobody should feed the checker, and what a listing reader must make of them.

// 50 MB of listing characters without a single line end.
inline std::string fiftyMegabytesWithoutALineBreak()
{
    const std::string piece = "1 3E0232FE5C21005C3600 639 ";
    std::string bytes;
    bytes.reserve(50 * 1000 * 1000 + piece.size());
    while (bytes.size() < 50 * 1000 * 1000)
        bytes += piece;
    bytes.resize(50 * 1000 * 1000);
    return bytes;
}

// One million lines "N x", N counting from 1, with LF line ends.
inline std::string aMillionShortLines()
{
    std::string bytes;
    bytes.reserve(11 * 1000 * 1000);
    for (int n = 1; n <= 1000 * 1000; ++n)
        bytes += std::to_string(n) + " x\n";
    return bytes;
}

inline std::string byteRange(int first, int last)
{
    std::string bytes;
    for (int b = first; b <= last; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// A good line, NUL bytes, every byte value 0 to 255 in order, another good
// line. NUL, LF and CR end lines and empty lines are skipped, so the values
// fall into three lines.
inline std::string nulAndEveryByte(const std::string& good1, const std::string& good2)
{
    return good1 + std::string(3, '\0') + byteRange(0, 255) + "\r\n" + good2;
}

inline std::vector<std::string> nulAndEveryByteLines(const std::string& good1, const std::string& good2)
{
    return {good1, byteRange(1, 9), byteRange(11, 12), byteRange(14, 255), good2};
}
