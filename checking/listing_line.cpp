/*
 * Cuts a listing line at single spaces into number, data and checksum, and reads those fields as
 * numbers or text. The three-way cut is made in splitLineFields alone; the single-field readers
 * and dataLookAlikes go through it, so they agree on where a field begins. Its fields are views
 * into the caller's line and hold only while that line lives.
 */
#include "listing_line.h"

#include "byte_scan.h"
#include "look_alike.h"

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

std::string fieldAt(std::string_view text, int k, std::string_view separator)
{
    // An empty separator splits at NUL.
    return std::string(fieldView(text, k, separator.empty() ? '\0' : separator.front()));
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
    // Two spaces in a row enclose an empty field: "12  5" gives 12, no data, and 5 as the
    // checksum.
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

std::vector<std::size_t> dataLookAlikes(std::string_view line)
{
    const std::string_view data = splitLineFields(line).data;
    if (data.empty())
        return {};
    // data is a view into line, so the difference of the pointers is its offset; an empty field,
    // which may point nowhere, has already returned.
    const std::size_t start = static_cast<std::size_t>(data.data() - line.data());
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < data.size() && k < 20; ++k) {
        // In "10 $5S$" start is 3: the "$" at k 0 is passed over, while S at 2 and "$" at 3 give
        // offsets 5 and 6.
        const bool hexMark = data[k] == '$' && k % 2 == 0;
        if (!hexMark && isLookAlike(static_cast<unsigned char>(data[k])))
            offsets.push_back(start + k);
    }
    return offsets;
}
