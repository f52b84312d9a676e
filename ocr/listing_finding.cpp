#include "listing_finding.h"

#include "listing_line_match.h"
#include "look_alike.h"

#include <algorithm>

namespace {

// Each character of the text, the symbol it was read from (-1 for spaces),
// or empty when the symbols do not spell the text.
std::vector<int> symbolOfEachCharacter(const ReadLine& line)
{
    std::vector<int> of(line.text.size(), -1);
    std::size_t at = 0;
    for (std::size_t s = 0; s < line.symbols.size(); ++s) {
        const std::string& symbol = line.symbols[s].text;
        while (at < line.text.size() && (line.text[at] == ' ' || line.text[at] == '\t'))
            ++at;
        if (symbol.empty() || line.text.compare(at, symbol.size(), symbol) != 0)
            return {};
        std::fill_n(of.begin() + static_cast<std::ptrdiff_t>(at), symbol.size(), static_cast<int>(s));
        at += symbol.size();
    }
    return of;
}

LineBox unite(const LineBox& a, const LineBox& b)
{
    if (a.width <= 0 || a.height <= 0)
        return b;
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

// A listing line found in one read line: its characters' symbols and box.
FoundLine partOfLine(const ReadLine& line, const std::vector<int>& symbolOf, const LineMatch& match)
{
    FoundLine found{match.text, {}, {}, false, match.lowerCase};
    if (symbolOf.empty()) {
        // The part of the line's box the characters take; the doubt of the whole line.
        found.symbols = line.symbols;
        const auto size = static_cast<long>(std::max<std::size_t>(1, line.text.size()));
        found.box = {line.box.left + static_cast<int>(line.box.width * static_cast<long>(match.begin) / size),
                     line.box.top, static_cast<int>(line.box.width * static_cast<long>(match.end - match.begin) / size),
                     line.box.height};
        return found;
    }
    int last = -1;
    for (std::size_t c = match.begin; c < match.end; ++c) {
        const int s = symbolOf[c];
        if (s < 0 || s == last)
            continue;
        last = s;
        found.symbols.push_back(line.symbols[static_cast<std::size_t>(s)]);
        found.box = unite(found.box, found.symbols.back().box);
    }
    found.box.top = line.box.top;
    found.box.height = line.box.height;
    return found;
}

// A line cut where its characters leave a gap wider than a character and a
// half is high: a space between words is narrower, the gutter between
// columns wider. A line whose characters are not known stays whole.
std::vector<ReadLine> piecesOf(const ReadLine& line)
{
    const std::vector<int> symbolOf = symbolOfEachCharacter(line);
    if (symbolOf.empty() || line.symbols.empty())
        return {line};
    std::vector<int> heights;
    for (const SymbolReading& s : line.symbols)
        heights.push_back(s.box.height);
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
    const int widestGap = std::max(8, 3 * heights[heights.size() / 2] / 2);
    std::vector<ReadLine> pieces;
    ReadLine piece;
    int lastSymbol = -1;
    for (std::size_t c = 0; c < line.text.size(); ++c) {
        const int s = symbolOf[c];
        if (s < 0) {
            if (!piece.text.empty())
                piece.text.push_back(line.text[c]);
            continue;
        }
        const LineBox& box = line.symbols[static_cast<std::size_t>(s)].box;
        if (s != lastSymbol && lastSymbol >= 0) {
            const LineBox& before = line.symbols[static_cast<std::size_t>(lastSymbol)].box;
            if (box.left - (before.left + before.width) > widestGap) {
                pieces.push_back(std::move(piece));
                piece = {};
            }
        }
        piece.text.push_back(line.text[c]);
        if (s != lastSymbol) {
            piece.symbols.push_back(line.symbols[static_cast<std::size_t>(s)]);
            piece.box = unite(piece.box, box);
        }
        lastSymbol = s;
    }
    pieces.push_back(std::move(piece));
    for (ReadLine& p : pieces) {
        while (!p.text.empty() && (p.text.back() == ' ' || p.text.back() == '\t'))
            p.text.pop_back();
        p.box.top = line.box.top;
        p.box.height = line.box.height;
    }
    return pieces;
}

bool onlySpaces(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

struct Placed {
    FoundLine line;
};

// Columns of listing lines side by side: starts far apart, as a line's width.
std::vector<int> columnStarts(const std::vector<Placed>& found)
{
    std::vector<int> lefts;
    int widest = 0;
    for (const Placed& p : found) {
        lefts.push_back(p.line.box.left);
        widest = std::max(widest, p.line.box.width);
    }
    std::sort(lefts.begin(), lefts.end());
    std::vector<int> starts;
    for (const int left : lefts) {
        if (starts.empty() || left - starts.back() > widest / 2)
            starts.push_back(left);
    }
    return starts;
}

int columnOf(const std::vector<int>& starts, int left)
{
    int column = 0;
    for (std::size_t c = 0; c < starts.size(); ++c) {
        if (std::abs(left - starts[c]) < std::abs(left - starts[static_cast<std::size_t>(column)]))
            column = static_cast<int>(c);
    }
    return column;
}

bool overlapsAcross(const LineBox& a, const LineBox& area)
{
    return a.left < area.left + area.width && area.left < a.left + a.width;
}

int middleOf(const LineBox& box)
{
    return box.top + box.height / 2;
}


// Whether a line below a listing may be its last line, misread: a number
// first (with a digit in it) and mostly hex-like characters. A page number
// is too short, a rule or the edge of a box read as letters has no number.
bool mayBeMisreadListingLine(std::string_view text)
{
    constexpr std::size_t kFewest = 10, kLongestNumber = 5;
    const auto [characters, hexLike] = countHexLike(text);
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    const std::string_view first = text.substr(start, text.find_first_of(" \t", start) - start);
    const bool number = first.size() <= kLongestNumber
        && std::all_of(first.begin(), first.end(),
                       [](char c) {
                           const int value = lookAlikeValue(static_cast<unsigned char>(c));
                           return value >= 0 && value <= 9;
                       })
        && std::any_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; });
    return characters >= kFewest && number && hexLike * 10 >= characters * 6;
}

// The listing's lines in blocks, one below the other: a gap of more than a
// few rows parts two listings printed on one page, and the prose between
// them is no part of either.
std::vector<LineBox> listingBlocks(const std::vector<Placed>& found, int nextRow)
{
    std::vector<LineBox> boxes;
    boxes.reserve(found.size());
    for (const Placed& p : found)
        boxes.push_back(p.line.box);
    std::sort(boxes.begin(), boxes.end(), [](const LineBox& a, const LineBox& b) { return a.top < b.top; });
    std::vector<LineBox> blocks;
    for (const LineBox& box : boxes) {
        if (blocks.empty() || box.top > blocks.back().top + blocks.back().height + 3 * nextRow)
            blocks.push_back(box);
        else
            blocks.back() = unite(blocks.back(), box);
    }
    return blocks;
}

// The lines that do not read as listing lines but stand among them (within
// the area, across the listing's columns), or right above or below them and
// look like misread ones: above, where a loader or a caption may stand, only
// what looks like a listing line; below, a line that starts with a number.
std::vector<const ReadLine*> misreadListingLines(std::vector<const ReadLine*> unmatched,
                                                 const std::vector<Placed>& found, const LineBox& area)
{
    std::vector<int> heights;
    heights.reserve(found.size());
    for (const Placed& p : found)
        heights.push_back(p.line.box.height);
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
    const int nextRow = 5 * heights[heights.size() / 2] / 2; // from one line's top to the next one's
    const std::vector<LineBox> blocks = listingBlocks(found, nextRow);
    std::sort(unmatched.begin(), unmatched.end(),
              [](const ReadLine* a, const ReadLine* b) { return a->box.top < b->box.top; });
    std::vector<const ReadLine*> taken;
    int top = area.top, bottom = area.top + area.height - heights[heights.size() / 2];
    for (const ReadLine* line : unmatched) {
        const int middle = middleOf(line->box);
        const auto among = [&](const LineBox& block) {
            return overlapsAcross(line->box, block) && middle >= block.top && middle <= block.top + block.height;
        };
        if (std::any_of(blocks.begin(), blocks.end(), among))
            taken.push_back(line);
    }
    for (auto it = unmatched.begin(); it != unmatched.end(); ++it) {
        const ReadLine* line = *it;
        if (std::find(taken.begin(), taken.end(), line) != taken.end())
            continue;
        // A line as high as the listing's, not a rule read as text.
        const bool textHigh = 2 * line->box.height >= heights[heights.size() / 2];
        if (line->box.top > bottom && line->box.top - bottom <= nextRow && overlapsAcross(line->box, area) && textHigh
            && mayBeMisreadListingLine(line->text)) {
            taken.push_back(line);
            bottom = line->box.top;
        }
    }
    for (auto it = unmatched.rbegin(); it != unmatched.rend(); ++it) {
        const ReadLine* line = *it;
        if (std::find(taken.begin(), taken.end(), line) != taken.end())
            continue;
        if (line->box.top < top && top - line->box.top <= nextRow && overlapsAcross(line->box, area)
            && looksLikeListingLine(line->text)) {
            taken.push_back(line);
            top = line->box.top;
        }
    }
    return taken;
}

// Each line of the page cut where it crosses a gap between columns: prose
// of a neighbouring column never joins a listing line.
struct Pieces {
    std::vector<ReadLine> lines;
    std::vector<std::size_t> sourceOf; // the page's line each piece was cut from
};

Pieces cutAtColumnGaps(const std::vector<ReadLine>& page)
{
    Pieces pieces;
    for (std::size_t k = 0; k < page.size(); ++k) {
        for (ReadLine& piece : piecesOf(page[k])) {
            pieces.lines.push_back(std::move(piece));
            pieces.sourceOf.push_back(k);
        }
    }
    return pieces;
}

// The listing lines one piece holds, each with its own symbols and box.
void takeListingLines(const ReadLine& line, const std::vector<LineMatch>& matches, ListingFound& result,
                      std::vector<Placed>& found)
{
    const std::vector<int> symbolOf = symbolOfEachCharacter(line);
    const std::string_view text(line.text);
    if (!onlySpaces(text.substr(0, matches.front().begin)))
        result.otherTextBeside = true;
    for (std::size_t m = 0; m < matches.size(); ++m) {
        FoundLine part = partOfLine(line, symbolOf, matches[m]);
        const std::size_t next = m + 1 < matches.size() ? matches[m + 1].begin : text.size();
        const std::string_view after = text.substr(matches[m].end, next - matches[m].end);
        if (!onlySpaces(after)) {
            // Never cut silently: the text stays on the line, which then fails.
            part.textAfterChecksum = true;
            part.text.append(" ").append(after.substr(after.find_first_not_of(" \t")));
            while (!part.text.empty() && (part.text.back() == ' ' || part.text.back() == '\t'))
                part.text.pop_back();
        }
        found.push_back({std::move(part)});
    }
}

// Pieces between listing lines that do not read as one are misread listing
// lines, and stay, as do misread lines right above or below them; the rest
// of the page is left out, one box a line of the page.
void sortOutTheRest(const Pieces& pieces, const std::vector<const ReadLine*>& unmatched,
                    const std::vector<bool>& sourceMatched, std::size_t pageLines, std::vector<Placed>& found,
                    ListingFound& result)
{
    const auto pieceSource = [&](const ReadLine* piece) {
        return pieces.sourceOf[static_cast<std::size_t>(piece - pieces.lines.data())];
    };
    std::vector<LineBox> other(pageLines);
    std::vector<const ReadLine*> taken;
    if (!found.empty()) {
        for (const Placed& p : found)
            result.area = unite(result.area, p.line.box);
        taken = misreadListingLines(unmatched, found, result.area);
    }
    for (const ReadLine* line : unmatched) {
        if (std::find(taken.begin(), taken.end(), line) != taken.end()) {
            found.push_back({{line->text, line->box, line->symbols, false, false}});
            continue;
        }
        LineBox& box = other[pieceSource(line)];
        box = unite(box, line->box);
        const int middle = middleOf(line->box);
        if (!found.empty()
            && (sourceMatched[pieceSource(line)]
                || (middle >= result.area.top && middle <= result.area.top + result.area.height)))
            result.otherTextBeside = true;
    }
    for (const LineBox& box : other) {
        if (box.width > 0 && box.height > 0)
            result.otherText.push_back(box);
    }
}

} // namespace

ListingFound findListing(const std::vector<ReadLine>& page)
{
    ListingFound result;
    const Pieces pieces = cutAtColumnGaps(page);
    std::vector<Placed> found;
    std::vector<const ReadLine*> unmatched;
    std::vector<bool> sourceMatched(page.size(), false);
    for (std::size_t k = 0; k < pieces.lines.size(); ++k) {
        const ReadLine& line = pieces.lines[k];
        const std::vector<LineMatch> matches = matchListingLines(line.text);
        if (matches.empty()) {
            if (!onlySpaces(line.text))
                unmatched.push_back(&line);
            continue;
        }
        sourceMatched[pieces.sourceOf[k]] = true;
        takeListingLines(line, matches, result, found);
    }
    sortOutTheRest(pieces, unmatched, sourceMatched, page.size(), found, result);
    if (found.empty())
        return result;
    const std::vector<int> starts = columnStarts(found);
    std::stable_sort(found.begin(), found.end(), [&](const Placed& a, const Placed& b) {
        const int ca = columnOf(starts, a.line.box.left), cb = columnOf(starts, b.line.box.left);
        return ca != cb ? ca < cb : middleOf(a.line.box) < middleOf(b.line.box);
    });
    for (Placed& p : found)
        result.lines.push_back(std::move(p.line));
    // A margin of half a line either side, so the area read again holds whole
    // characters, and a few lines above and below: a listing line glued to
    // prose may have been read as no listing line at all.
    const int height = result.lines.front().box.height;
    const int margin = std::max(4, height / 2), lines = 8 * std::max(4, height);
    result.area = {result.area.left - margin, result.area.top - lines, result.area.width + 2 * margin,
                   result.area.height + 2 * lines};
    return result;
}

std::string usualListingText(std::string_view line, std::string_view firstReading)
{
    const std::vector<LineMatch> matches = matchListingLines(line);
    if (matches.size() == 1 && onlySpaces(line.substr(0, matches.front().begin))
        && onlySpaces(line.substr(matches.front().end)))
        return matches.front().text;
    const std::vector<LineMatch> first = matchListingLines(firstReading);
    if (first.size() != 1)
        return std::string(line);
    const std::string& usual = first.front().text; // number, field, checksum
    const std::size_t number = usual.find(' '), checksum = usual.rfind(' ');
    if (checksum == number)
        return std::string(line); // no checksum to measure
    std::string squeezed(line);
    std::erase_if(squeezed, [](char c) { return c == ' ' || c == '\t'; });
    const std::size_t sumSize = usual.size() - checksum - 1;
    if (squeezed.size() != number + 20 + sumSize)
        return std::string(line);
    return squeezed.substr(0, number) + " " + squeezed.substr(number, 20) + " " + squeezed.substr(number + 20);
}
