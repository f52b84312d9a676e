#include "reading_doubt.h"

#include "listing_line.h"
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

bool sameValues(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const int va = valueOf(a.substr(k, 1)), vb = valueOf(b.substr(k, 1));
        if (va != vb || (va < 0 && a[k] != b[k]))
            return false;
    }
    return true;
}

} // namespace

bool readingInDoubt(const std::vector<SymbolReading>& symbols)
{
    return std::any_of(symbols.begin(), symbols.end(), symbolInDoubt);
}

bool readingsAgree(std::string_view first, std::string_view second)
{
    const LineFields a = splitLineFields(first), b = splitLineFields(second);
    return sameValues(a.data, b.data) && sameValues(a.checksum, b.checksum);
}
