/*
 * Splits listing bytes into non-empty lines, joins lines back with CR LF, measures line counts and
 * lengths chunk by chunk, and recognises byte-order marks. Finding, counting and splitting share
 * one scan loop that hands out offsets, so they agree on what a line is. The chunk counter applies
 * the same line ends on its own, byte by byte, and must change together with that loop.
 */
#include "listing_file.h"

#include "byte_scan.h"

#include <algorithm>


namespace {

// CR, LF and NUL are all below 14; so are tabs, which findByteBelow passes over.
std::size_t nextLineEnd(std::string_view bytes, std::size_t k)
{
    return findByteBelow(bytes, k, 14, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Calls take(start, end) for each line from byte from on until it returns
// false; gives where the next line starts.
template <typename Take>
std::size_t forEachListingLine(std::string_view bytes, std::size_t from, Take take)
{
    const std::size_t n = bytes.size();
    std::size_t start = from;
    while (start < n) {
        std::size_t k = nextLineEnd(bytes, start);
        // An empty stretch never reaches take, so it neither counts nor stops the scan: for AB CR
        // LF LF C, take gets (0, 2) and (5, 6).
        const bool goOn = k == start || take(start, k);
        if (k + 1 < n && bytes[k] == '\r' && bytes[k + 1] == '\n')
            ++k;
        start = k + 1;
        if (!goOn)
            break;
    }
    // A last line without an end leaves start one past n.
    return std::min(start, n);
}

} // namespace

void findListingLines(std::string_view bytes, std::vector<std::string_view>& lines)
{
    // Each line holds at least one byte, so the byte count is a limit the lines cannot exceed.
    findListingLinesFrom(bytes, 0, bytes.size(), lines);
}

std::size_t findListingLinesFrom(std::string_view bytes, std::size_t from, std::size_t most,
                                 std::vector<std::string_view>& lines)
{
    lines.clear();
    // The limit is tested after a line is added, so zero would still yield one.
    if (most == 0)
        return from;
    return forEachListingLine(bytes, from, [&](std::size_t start, std::size_t end) {
        lines.push_back(bytes.substr(start, end - start));
        return lines.size() < most;
    });
}

std::size_t countListingLines(std::string_view bytes, std::size_t from)
{
    std::size_t count = 0;
    forEachListingLine(bytes, from, [&](std::size_t, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::vector<std::string> splitListingText(std::string_view bytes)
{
    std::vector<std::string_view> views;
    findListingLines(bytes, views);
    return std::vector<std::string>(views.begin(), views.end());
}

std::string joinListingViews(std::span<const std::string_view> lines)
{
    if (lines.empty())
        return "\r\n";
    std::size_t total = 0;
    for (const std::string_view line : lines)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (const std::string_view line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string joinListingText(const std::vector<std::string>& lines)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return joinListingViews(views);
}

void ListingShape::add(std::string_view chunk)
{
    for (const char c : chunk) {
        if (c == '\r' || c == '\n' || c == '\0') {
            openLine = 0;
            continue;
        }
        // openLine outlives the chunk, so a split line counts once: ab, then c CR, then LF d give
        // 2 lines, the longest 3.
        if (openLine++ == 0)
            ++lines;
        longest = std::max(longest, openLine);
    }
}

TextMark textMarkOf(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return TextMark::Utf8;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return TextMark::Utf16;
    return TextMark::None;
}

bool takeTextMark(std::string& bytes, std::string& note, std::string& reason)
{
    switch (textMarkOf(bytes)) {
    case TextMark::Utf8:
        bytes.erase(0, 3);
        note = "skipped the UTF-8 byte-order mark at the start";
        return true;
    case TextMark::Utf16:
        // Refused text is dropped, so the caller is left with empty bytes.
        bytes.clear();
        reason = "the file is UTF-16 text; save it as Windows-1252 or UTF-8";
        return false;
    case TextMark::None:
        break;
    }
    return true;
}
