#include "reading_doubt.h"

#include "listing_line_match.h"
#include "look_alike.h"

#include <algorithm>

namespace {

// Measured on the recognised pages: right characters are read at 89 or more
// and their rivals of another value stay below 50, with few exceptions.
constexpr float kSureReading = 80;
constexpr float kCloseRival = 50;

// The hex value a one-character reading stands for, or -1.
int valueOf(std::string_view text)
{
    return text.size() == 1 ? lookAlikeValue(static_cast<unsigned char>(text[0])) : -1;
}

bool symbolInDoubt(const SymbolReading& s)
{
    if (s.confidence < kSureReading)
        return true;
    const int value = valueOf(s.text);
    return std::any_of(s.alternatives.begin(), s.alternatives.end(), [&](const SymbolChoice& rival) {
        const int other = valueOf(rival.text);
        return rival.confidence >= kCloseRival && other >= 0 && other != value;
    });
}

} // namespace

bool readingInDoubt(const std::vector<SymbolReading>& symbols)
{
    return std::any_of(symbols.begin(), symbols.end(), symbolInDoubt);
}

HexLikeCount countHexLike(std::string_view line)
{
    HexLikeCount count;
    for (const char c : line) {
        if (c == ' ' || c == '\t' || readAsSpeck(c))
            continue;
        ++count.characters;
        count.hexLike += lookAlikeValue(static_cast<unsigned char>(c)) >= 0;
    }
    return count;
}

bool looksLikeListingLine(std::string_view line)
{
    // A line number, 20 data characters and a checksum, give or take a few misread.
    constexpr std::size_t kFewest = 20, kMost = 34;
    const HexLikeCount count = countHexLike(line);
    return count.characters >= kFewest && count.characters <= kMost && count.hexLike * 10 >= count.characters * 9;
}
