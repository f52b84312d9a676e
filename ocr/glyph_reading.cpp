#include "glyph_reading.h"

#include "listing_finding.h"
#include "reading_agreement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

// The lines' cells, each line's grid found again at the page's pitch
// where it strays from it: one printer prints every line at one pitch.
std::vector<std::optional<PrintedLine>> printedLines(const std::vector<GlyphPageLine>& lines)
{
    std::vector<std::optional<PrintedLine>> printed;
    std::vector<float> pitches;
    for (const GlyphPageLine& line : lines) {
        printed.push_back(printedLine(line.print));
        if (printed.back())
            pitches.push_back(printed.back()->grid.pitch);
    }
    if (pitches.empty())
        return printed;
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2), pitches.end());
    const float pitch = pitches[pitches.size() / 2];
    constexpr float kStray = 0.04f;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (printed[k] && std::fabs(printed[k]->grid.pitch - pitch) > kStray * pitch)
            printed[k] = printedLine(lines[k].print, pitch * (1 - kStray), pitch * (1 + kStray));
    }
    return printed;
}

// Reads the lines that do not stand yet, round after round, each line that
// stands teaching the next.
void readRounds(const std::vector<GlyphPageLine>& lines, const std::vector<std::optional<PrintedLine>>& printed,
                PageGlyphs& glyphs, std::vector<bool>& stands, std::vector<std::string>& read)
{
    for (bool more = true; more;) {
        more = false;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (stands[k] || !printed[k])
                continue;
            const std::optional<GlyphReading> reading = glyphs.read(*printed[k]);
            if (!reading)
                continue;
            const std::string_view firstReading = lines[k].readings.empty()
                ? std::string_view()
                : std::string_view(lines[k].readings.front());
            std::string text = usualListingText(reading->text, firstReading);
            if (!standsAsRead(*reading, text))
                continue;
            stands[k] = more = true;
            glyphs.learn(*printed[k], text);
            read[k] = std::move(text);
        }
    }
}

} // namespace

std::vector<std::string> linesReadByGlyphs(const std::vector<GlyphPageLine>& lines)
{
    const std::vector<std::optional<PrintedLine>> printed = printedLines(lines);
    // Past a faint row, shapes learnt from a few cells that differ in it
    // alone are less alike than their characters are (an 8 and a 0 0.89).
    constexpr float kTwinsPastAFaintRow = 0.85f;
    const bool faint = std::any_of(lines.begin(), lines.end(), [](const GlyphPageLine& l) { return l.faintRow; });
    PageGlyphs glyphs(faint ? kTwinsPastAFaintRow : kTwinLikeness);
    std::vector<bool> stands(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const GlyphPageLine& line = lines[k];
        stands[k] = !line.standing.empty();
        if (!printed[k])
            continue;
        if (stands[k]) {
            glyphs.learn(*printed[k], line.standing);
            continue;
        }
        std::vector<std::string> readings;
        for (const std::string& reading : line.readings)
            readings.push_back(usualListingText(reading));
        glyphs.countAgreed(*printed[k], readings);
    }
    std::vector<std::string> read(lines.size());
    readRounds(lines, printed, glyphs, stands, read);
    return read;
}

void takeGlyphReadings(const std::vector<std::string>& read, std::vector<GlyphPageLine>& lines,
                       std::vector<RecognisedLine>& recognised)
{
    for (std::size_t k = 0; k < recognised.size() && k < read.size(); ++k) {
        RecognisedLine& line = recognised[k];
        if (read[k].empty())
            continue;
        if (!sumMatchesChecksum(line.text))
            line.second = SecondReading{read[k], true};
        else if (readingsAgree(line.text, read[k]))
            line.doubtful = false;
        else
            continue;
        lines[k].standing = read[k];
        lines[k].readings.clear();
    }
}

namespace {

// The lines of a few pages read together, and taken into each page.
void readTogether(std::vector<std::vector<GlyphPageLine>>& dotted, std::vector<RecognisedPage>& pages,
                  const std::vector<std::size_t>& group)
{
    std::vector<GlyphPageLine> all;
    for (const std::size_t p : group) {
        std::move(dotted[p].begin(), dotted[p].end(), std::back_inserter(all));
        dotted[p] = {};
    }
    const std::vector<std::string> read = linesReadByGlyphs(all);
    std::size_t at = 0;
    for (const std::size_t p : group) {
        const auto from = static_cast<std::ptrdiff_t>(at);
        const auto to = static_cast<std::ptrdiff_t>(at + pages[p].lines.size());
        std::vector<GlyphPageLine> lines(std::make_move_iterator(all.begin() + from),
                                         std::make_move_iterator(all.begin() + to));
        takeGlyphReadings(std::vector<std::string>(read.begin() + from, read.begin() + to), lines, pages[p].lines);
        at += pages[p].lines.size();
    }
}

} // namespace

void readDottedPagesTogether(std::vector<std::vector<GlyphPageLine>>& dotted, std::vector<RecognisedPage>& pages)
{
    // A few pages at a time, one after another: each line's cells take some
    // 150 kB while they are read, and an issue's archive may hold hundreds.
    constexpr std::size_t kPagesTogether = 8;
    std::vector<std::size_t> group;
    for (std::size_t p = 0; p < dotted.size() && p < pages.size(); ++p) {
        if (dotted[p].empty() || dotted[p].size() != pages[p].lines.size()) {
            dotted[p] = {};
            continue;
        }
        group.push_back(p);
        if (group.size() == kPagesTogether) {
            readTogether(dotted, pages, group);
            group.clear();
        }
    }
    if (group.size() >= 2)
        readTogether(dotted, pages, group);
}
