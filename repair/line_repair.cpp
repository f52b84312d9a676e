#include "line_repair.h"

#include "code_buffer.h"
#include "confusion_table.h"
#include "listing_line.h"
#include "look_alike.h"
#include "number_reading.h"

#include <algorithm>
#include <array>

namespace {

struct Passing {
    std::string text;
    std::array<uint8_t, 10> bytes;
};

struct Search {
    const CheckOptions& options;
    int i;
    std::vector<Passing> passing;
};

// Plain hex digits count for a text, unreliable characters against it.
int plainness(std::string_view text)
{
    int score = 0;
    for (char c : text)
        score += isUnreliableRead(c) ? -100 : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) ? 1 : 0;
    return score;
}

// Candidates that give the same bytes are one repair (5S less its S or its 5);
// the one written most plainly stands for it.
void judge(Search& s, std::string candidate)
{
    const LineVerdict verdict = checkLine(candidate, s.i, s.options);
    if (!verdict.good())
        return;
    const auto same = std::find_if(s.passing.begin(), s.passing.end(),
                                   [&](const Passing& p) { return p.bytes == verdict.bytes; });
    if (same == s.passing.end())
        s.passing.push_back({std::move(candidate), verdict.bytes});
    else if (plainness(candidate) > plainness(same->text))
        same->text = std::move(candidate);
}

// The line around its data field, so that a new field can be put in its place.
struct DataSplit {
    std::string before;
    std::string data;
    std::string after;
};

std::optional<DataSplit> splitAtData(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return std::nullopt;
    std::string data = fieldAt(text, 2, " ");
    std::string after(text.substr(space + 1 + data.size()));
    return DataSplit{std::string(text.substr(0, space + 1)), std::move(data), std::move(after)};
}

void tryStraySpaces(Search& s, std::string_view text)
{
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.remove_suffix(1);
    const std::size_t first = trimmed.find(' ');
    const std::size_t last = trimmed.rfind(' ');
    if (first == std::string_view::npos || last == first)
        return;
    std::string middle(trimmed.substr(first + 1, last - first - 1));
    if (middle.find(' ') == std::string::npos)
        return;
    std::erase(middle, ' ');
    judge(s, std::string(trimmed.substr(0, first)) + " " + middle + std::string(trimmed.substr(last)));
}

bool readsAs(char c, char read)
{
    const int value = lookAlikeValue(static_cast<unsigned char>(c));
    return c == read || (value >= 0 && value == lookAlikeValue(static_cast<unsigned char>(read)));
}

void substitute(Search& s, const DataSplit& line, char read, char meant)
{
    for (std::size_t p = 0; p < line.data.size(); ++p) {
        if (!readsAs(line.data[p], read))
            continue;
        std::string data = line.data;
        data[p] = meant;
        judge(s, line.before + data + line.after);
    }
}

void trySubstitutions(Search& s, const DataSplit& line)
{
    if (line.data.size() != 20)
        return;
    for (const Confusion& confusion : confusionTable())
        substitute(s, line, confusion.read, confusion.meant);
}

void tryReversedSubstitutions(Search& s, const DataSplit& line)
{
    if (line.data.size() != 20)
        return;
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (const Confusion& confusion : confusionTable()) {
        const int value = lookAlikeValue(static_cast<unsigned char>(confusion.read));
        if (value >= 0)
            substitute(s, line, confusion.meant, kDigits[static_cast<std::size_t>(value)]);
    }
}

// How readNumber reads a checksum field, kept so that the effect of changing
// one digit is known at once: the search stays linear in the field's length.
struct FieldReading {
    bool negative = false;
    uint32_t base = 10;
    std::size_t runStart = 0, runEnd = 0; // the digits read
    uint32_t value = 0;                   // before the sign, wrapped as readNumber wraps
    std::vector<uint32_t> prefix;         // value of the run's first k digits
    std::vector<uint32_t> weight;         // base to the power of the digits after k
};

int digitIn(const FieldReading& r, char c)
{
    return digitValue(static_cast<unsigned char>(c), static_cast<int>(r.base));
}

FieldReading readField(std::string_view field)
{
    FieldReading r;
    std::size_t k = 0;
    while (k < field.size() && (field[k] == ' ' || field[k] == '\t'))
        ++k;
    const NumberForm form = readNumberForm(field, k);
    r.negative = form.negative;
    r.base = static_cast<uint32_t>(form.base);
    r.runStart = r.runEnd = form.digits;
    while (r.runEnd < field.size() && digitIn(r, field[r.runEnd]) >= 0)
        ++r.runEnd;
    const std::size_t n = r.runEnd - r.runStart;
    r.prefix.resize(n + 1, 0);
    r.weight.resize(n, 1);
    for (std::size_t j = 0; j < n; ++j)
        r.prefix[j + 1] = r.prefix[j] * r.base + static_cast<uint32_t>(digitIn(r, field[r.runStart + j]));
    for (std::size_t j = n; j-- > 1;)
        r.weight[j - 1] = r.weight[j] * r.base;
    r.value = r.prefix[n];
    return r;
}

int32_t signedReading(const FieldReading& r, uint32_t value)
{
    return static_cast<int32_t>(r.negative ? 0u - value : value);
}

// Whether the field with digit p changed to meant could read as a checksum
// other than the one it reads now: only such a rival can pass where the line failed.
bool mayPass(const FieldReading& r, std::string_view field, std::size_t p, char meant)
{
    if (p < r.runStart || p > r.runEnd)
        return false; // outside the digits read: the reading stays
    const int now = digitIn(r, meant);
    if (p == r.runEnd)
        return now >= 0; // the run grows: rare, try it
    const std::size_t j = p - r.runStart;
    uint32_t value = r.prefix[j]; // a digit the base lacks ends the reading there
    if (now >= 0)
        value = r.value + (static_cast<uint32_t>(now) - static_cast<uint32_t>(digitIn(r, field[p]))) * r.weight[j];
    const int32_t reading = signedReading(r, value);
    return reading != signedReading(r, r.value) && reading >= 0 && reading <= 2550; // ten bytes add up to 2550
}

void tryChecksumDigits(Search& s, std::string_view text)
{
    const std::size_t first = text.find(' ');
    const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    if (second == std::string::npos)
        return;
    const std::string sum = fieldAt(text, 3, " ");
    const FieldReading reading = readField(sum);
    for (const Confusion& confusion : confusionTable()) {
        if (lookAlikeValue(static_cast<unsigned char>(confusion.read)) > 9 || confusion.meant > '9')
            continue;
        for (std::size_t p = 0; p < sum.size(); ++p) {
            if (sum[p] < '0' || sum[p] > '9' || !readsAs(sum[p], confusion.read)
                || !mayPass(reading, sum, p, confusion.meant))
                continue;
            std::string rival(text);
            rival[second + 1 + p] = confusion.meant;
            judge(s, rival);
        }
    }
}

std::vector<std::string> texts(std::vector<Passing>& passing, std::size_t from)
{
    std::vector<std::string> result;
    for (std::size_t k = from; k < passing.size(); ++k)
        result.push_back(std::move(passing[k].text));
    return result;
}

void tryDeletion(Search& s, const DataSplit& line)
{
    if (line.data.size() != 21)
        return;
    for (std::size_t p = 0; p < line.data.size(); ++p)
        judge(s, line.before + line.data.substr(0, p) + line.data.substr(p + 1) + line.after);
}

void tryInsertion(Search& s, const DataSplit& line)
{
    if (line.data.size() != 19)
        return;
    for (char c : droppedCharacters()) {
        for (std::size_t p = 0; p <= line.data.size(); ++p)
            judge(s, line.before + line.data.substr(0, p) + c + line.data.substr(p) + line.after);
    }
}

// The number field as digits and look-alikes of digits (l2 for 12, 1O for 10).
std::optional<int32_t> lookAlikeNumber(std::string_view field)
{
    if (field.empty() || field.size() > 9)
        return std::nullopt;
    int32_t value = 0;
    for (char c : field) {
        const int digit = lookAlikeValue(static_cast<unsigned char>(c));
        if (digit < 0 || digit > 9)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

void tryLineNumber(Search& s, std::string_view text)
{
    if (!s.options.lineNumberCheck)
        return;
    const std::string number = fieldAt(text, 1, " ");
    if (readNumber(number) == s.i + 1 || lookAlikeNumber(number) != s.i + 1)
        return;
    judge(s, std::to_string(s.i + 1) + std::string(text.substr(number.size())));
}

// A line past the code buffer fails whatever its text.
bool fitsCodeBuffer(int i)
{
    return i >= 0 && 10 * static_cast<int64_t>(i) + 10 <= kCodeBufferSize;
}

// The candidates' own search, so that the rivals leave out their bytes.
Search searchCandidates(std::string_view text, int i, const CheckOptions& options)
{
    Search s{options, i, {}};
    if (!fitsCodeBuffer(i))
        return s;
    tryStraySpaces(s, text);
    if (const std::optional<DataSplit> line = splitAtData(text)) {
        trySubstitutions(s, *line);
        tryDeletion(s, *line);
        tryInsertion(s, *line);
    }
    tryLineNumber(s, text);
    return s;
}

} // namespace

std::vector<std::string> repairCandidates(std::string_view text, int i, const CheckOptions& options)
{
    Search s = searchCandidates(text, i, options);
    return texts(s.passing, 0);
}

std::vector<std::string> repairRivals(std::string_view text, int i, const CheckOptions& options)
{
    if (!fitsCodeBuffer(i))
        return {};
    Search s = searchCandidates(text, i, options);
    const std::size_t candidates = s.passing.size();
    if (const std::optional<DataSplit> line = splitAtData(text))
        tryReversedSubstitutions(s, *line);
    tryChecksumDigits(s, text);
    return texts(s.passing, candidates);
}

std::optional<std::string> uniqueRepair(const std::vector<std::string>& candidates,
                                        const std::vector<std::string>& rivals)
{
    if (candidates.size() != 1 || !rivals.empty())
        return std::nullopt;
    const std::string data = fieldAt(candidates.front(), 2, " ");
    if (std::any_of(data.begin(), data.end(), isUnreliableRead))
        return std::nullopt;
    return candidates.front();
}
