#include "listing_line_match.h"

#include "look_alike.h"

#include <algorithm>

namespace {

struct Token {
    std::size_t begin;
    std::size_t end;
    std::size_t size() const { return end - begin; }
};

std::vector<Token> tokensOf(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t k = 0;
    while (k < line.size()) {
        if (line[k] == ' ' || line[k] == '\t') {
            ++k;
            continue;
        }
        const std::size_t begin = k;
        while (k < line.size() && line[k] != ' ' && line[k] != '\t')
            ++k;
        tokens.push_back({begin, k});
    }
    return tokens;
}

// Misreadings of printed hex that only a recognised page shows: a 1 in
// lower-case print read as an i, its f as a pound sign (which stands for an
// E in capitals), and a 9 between spaced pairs read as a Y.
constexpr char kPound = '\xA3';

bool isHexLike(char c)
{
    return c == 'i' || c == 'Y' || lookAlikeValue(static_cast<unsigned char>(c)) >= 0;
}

bool isDecimalLike(char c)
{
    const int value = lookAlikeValue(static_cast<unsigned char>(c));
    return value >= 0 && value <= 9;
}

template <typename Rule>
bool every(std::string_view line, Token token, Rule rule)
{
    return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(token.begin),
                       line.begin() + static_cast<std::ptrdiff_t>(token.end), rule);
}

// A line number or a checksum: up to five digits, look-alikes included.
bool isNumber(std::string_view line, Token token)
{
    return token.size() <= 5 && every(line, token, isDecimalLike);
}

constexpr std::size_t kFieldSize = 20;
// A field a character or four short or long is still a misread field.
constexpr std::size_t kFewestInField = 16, kMostInField = 24;

// Data printed in groups, misread here and there: ten pairs or five groups
// of four, or a field broken by a misread space or two. Words of prose
// never come as ten pairs in a row, and a broken field still holds digits.
bool groupsMakeAField(std::string_view line, const std::vector<Token>& tokens, std::size_t first, std::size_t end)
{
    const std::size_t count = end - first;
    if (count == 1)
        return true;
    std::size_t pairs = 0, quads = 0, characters = 0, digits = 0, words = 0;
    for (std::size_t k = first; k < end; ++k) {
        const Token& t = tokens[k];
        pairs += t.size() == 2;
        quads += t.size() == 4;
        characters += t.size();
        std::size_t own = 0;
        for (std::size_t c = t.begin; c < t.end; ++c)
            own += line[c] >= '0' && line[c] <= '9';
        digits += own;
        words += own == 0;
    }
    if (count >= 7 && pairs * 10 >= count * 7)
        return true;
    if (count >= 4 && count <= 6 && quads * 10 >= count * 6 && words <= 1)
        return true;
    // A BASIC line ("30 LOAD code CODE 32768") has words without digits.
    return count <= 4 && digits * 4 >= characters && words <= 1;
}

bool inLowerCase(std::string_view line, const std::vector<Token>& tokens, std::size_t first, std::size_t end)
{
    int lower = 0, upper = 0;
    for (std::size_t g = first; g < end; ++g) {
        for (std::size_t c = tokens[g].begin; c < tokens[g].end; ++c) {
            lower += line[c] >= 'a' && line[c] <= 'f';
            upper += line[c] >= 'A' && line[c] <= 'F';
        }
    }
    return lower > upper;
}

char inCapitals(char c, bool lowerCase)
{
    if (c == 'i')
        return '1';
    if (c == 'Y')
        return '9';
    if (lowerCase && c == kPound)
        return 'F';
    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A listing line starting at token first: its end (one past its last token)
// and its text in match, or 0 when none starts there.
std::size_t matchAt(std::string_view line, const std::vector<Token>& tokens, std::size_t first, LineMatch& match)
{
    if (!isNumber(line, tokens[first]))
        return 0;
    std::size_t k = first + 1, field = 0;
    while (k < tokens.size() && field < kFieldSize && tokens[k].size() <= kMostInField
           && every(line, tokens[k], isHexLike)) {
        field += tokens[k].size();
        ++k;
    }
    // A short field took the checksum: it is given back.
    const bool checksumTaken = k == tokens.size() || !isNumber(line, tokens[k]);
    if (checksumTaken && k - first > 2 && isNumber(line, tokens[k - 1])
        && field - tokens[k - 1].size() >= kFewestInField) {
        --k;
        field -= tokens[k].size();
    }
    if (field < kFewestInField || field > kMostInField || !groupsMakeAField(line, tokens, first + 1, k))
        return 0;
    const Token number = tokens[first];
    std::string& text = match.text;
    text.assign(line.substr(number.begin, number.size())).push_back(' ');
    const bool lowerCase = inLowerCase(line, tokens, first + 1, k);
    match.lowerCase = lowerCase;
    for (std::size_t g = first + 1; g < k; ++g) {
        for (std::size_t c = tokens[g].begin; c < tokens[g].end; ++c)
            text.push_back(inCapitals(line[c], lowerCase));
    }
    if (k < tokens.size() && isNumber(line, tokens[k])) {
        text.push_back(' ');
        text.append(line.substr(tokens[k].begin, tokens[k].size()));
        ++k;
    }
    return k;
}

} // namespace

bool readAsSpeck(char c)
{
    // No look-alike of a digit is among them, nor the quotes of a BASIC line.
    return std::string_view(".,:;'`-_~|[]\xAD\xB7\x91\x92\x96\x97").find(c) != std::string_view::npos;
}

std::vector<LineMatch> matchListingLines(std::string_view read)
{
    // Specks part groups as spaces do.
    std::string line(read);
    for (char& c : line) {
        if (readAsSpeck(c))
            c = ' ';
    }
    const std::vector<Token> tokens = tokensOf(line);
    std::vector<LineMatch> matches;
    std::size_t k = 0;
    while (k < tokens.size()) {
        LineMatch match;
        const std::size_t end = matchAt(line, tokens, k, match);
        if (end == 0) {
            ++k;
            continue;
        }
        match.begin = tokens[k].begin;
        match.end = tokens[end - 1].end;
        matches.push_back(std::move(match));
        k = end;
    }
    return matches;
}
