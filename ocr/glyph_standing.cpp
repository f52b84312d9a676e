#include "glyph_standing.h"

#include "number_reading.h"
#include "reading_agreement.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// A line in the usual form: its number, its bytes in hex and its checksum,
// split at its first and last spaces; none when it has no two.
struct UsualFields {
    std::string_view number;
    std::string_view hex;
    std::string_view checksum;
};

std::optional<UsualFields> usualFields(std::string_view text)
{
    const std::size_t firstSpace = text.find(' ');
    const std::size_t lastSpace = text.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace <= firstSpace)
        return std::nullopt;
    return UsualFields{text.substr(0, firstSpace), text.substr(firstSpace + 1, lastSpace - firstSpace - 1),
                       text.substr(lastSpace + 1)};
}

// What taking a character for another does to a line's sum: a hex digit
// weighs 16 or 1 in its byte, a checksum digit its power of ten.
struct Weighed {
    int value;       // as read
    long weight;     // in the bytes' sum, less that in the checksum
    bool inChecksum; // so it must stay a decimal digit
};

// A cell of a line in the usual form, and where it stands: what a change
// of its value does to the bytes' sum less the checksum; 0 in the line's
// number.
struct CellWeight {
    char character = 0;
    long weight = 0;
    bool inChecksum = false;
};

bool cellWeights(std::string_view text, std::vector<CellWeight>& cells)
{
    const std::optional<UsualFields> fields = usualFields(text);
    if (!fields)
        return false;
    cells.clear();
    for (const char c : fields->number)
        cells.push_back({c, 0, false});
    for (std::size_t k = 0; k < fields->hex.size(); ++k)
        cells.push_back({fields->hex[k], k % 2 == 0 ? 16 : 1, false});
    long power = 1;
    for (std::size_t k = 1; k < fields->checksum.size(); ++k)
        power *= 10;
    for (std::size_t k = 0; k < fields->checksum.size(); ++k, power /= 10)
        cells.push_back({fields->checksum[k], -power, true});
    return true;
}

// The characters' weights in a line in the usual form, each the sum of its
// cells'; false when the line is in no such form. A character of the
// line's number alone weighs nothing and is left out: a number misread is
// the number check's to find.
bool weighLine(std::string_view text, std::string_view characters, std::vector<Weighed>& weighed)
{
    std::vector<CellWeight> cells;
    if (!cellWeights(text, cells))
        return false;
    for (const char c : characters) {
        const int value = digitValue(static_cast<unsigned char>(c), 16);
        if (value < 0)
            return false;
        Weighed w{value, 0, false};
        bool weighs = false;
        for (const CellWeight& cell : cells) {
            if (cell.character != c || cell.weight == 0)
                continue;
            w.weight += cell.weight;
            w.inChecksum = w.inChecksum || cell.inChecksum;
            weighs = true;
        }
        if (weighs)
            weighed.push_back(w);
    }
    return true;
}

// Whether the characters read might be other hex digits so that the line
// still adds up (true when it cannot be told, or past kMostUnshown of them).
bool addsUpOtherwise(std::string_view text, std::string_view characters)
{
    constexpr std::size_t kMostUnshown = 4;
    std::vector<Weighed> weighed;
    if (characters.size() > kMostUnshown || !weighLine(text, characters, weighed))
        return true;
    std::size_t asRead = 0, tries = 1;
    for (const Weighed& w : weighed) {
        asRead += static_cast<std::size_t>(w.value) * tries;
        tries *= 16;
    }
    // Every way but as read: the line as read adds up, so only the changes
    // need weighing.
    for (std::size_t t = 0; t < tries; ++t) {
        long change = 0;
        bool decimal = true;
        std::size_t rest = t;
        for (const Weighed& w : weighed) {
            const int as = static_cast<int>(rest % 16);
            rest /= 16;
            change += (as - w.value) * w.weight;
            decimal = decimal && (!w.inChecksum || as < 10);
        }
        if (t != asRead && change == 0 && decimal)
            return true;
    }
    return false;
}

// Whether the cells, some taken for the characters they are nearly as like,
// could read the line otherwise and adding up: the sums reachable with one
// change at least, cell by cell.
bool rivalsAddUp(const GlyphReading& reading, std::string_view text)
{
    std::vector<CellWeight> weights;
    if (!cellWeights(text, weights) || weights.size() != reading.rivals.size())
        return true;
    std::unordered_set<long> changed;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        const CellWeight w = weights[k];
        const int value = digitValue(static_cast<unsigned char>(w.character), 16);
        if (w.weight == 0 || value < 0)
            continue;
        std::vector<long> steps;
        for (const char rival : reading.rivals[k]) {
            const int as = digitValue(static_cast<unsigned char>(rival), 16);
            if (as >= 0 && !(w.inChecksum && as > 9))
                steps.push_back((as - value) * w.weight);
        }
        std::vector<long> reached(changed.begin(), changed.end());
        for (const long step : steps) {
            changed.insert(step);
            for (const long sum : reached)
                changed.insert(sum + step);
        }
    }
    return changed.count(0) != 0;
}

} // namespace

bool standsAsRead(const GlyphReading& reading, const std::string& text)
{
    return reading.leastLikeness >= kLeastGlyphLikeness && reading.leastLead >= kLeastGlyphLead
        && sumMatchesChecksum(text) && !addsUpOtherwise(text, reading.unshown) && !rivalsAddUp(reading, text);
}
