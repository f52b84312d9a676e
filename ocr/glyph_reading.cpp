#include "glyph_reading.h"

#include "listing_finding.h"
#include "reading_agreement.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

} // namespace

bool standsAsRead(const GlyphReading& reading, const std::string& text)
{
    return reading.unshown.size() <= 1 && reading.leastLikeness >= kLeastGlyphLikeness
        && reading.leastLead >= kLeastGlyphLead && sumMatchesChecksum(text);
}

namespace {

// Reads the lines that do not stand yet, round after round, each line that
// stands teaching the next; true if one did.
bool readRounds(const std::vector<GlyphPageLine>& lines, const std::vector<std::optional<PrintedLine>>& printed,
                PageGlyphs& glyphs, std::vector<bool>& stands, std::vector<std::string>& read)
{
    bool any = false;
    for (bool more = true; more;) {
        more = false;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (stands[k] || !printed[k])
                continue;
            const std::optional<GlyphReading> reading = glyphs.read(*printed[k]);
            if (!reading)
                continue;
            const std::string firstReading = lines[k].readings.empty() ? std::string() : lines[k].readings.front();
            std::string text = usualListingText(reading->text, firstReading);
            if (!standsAsRead(*reading, text))
                continue;
            stands[k] = more = any = true;
            glyphs.learn(*printed[k], text);
            read[k] = std::move(text);
        }
    }
    return any;
}

} // namespace

std::vector<std::string> linesReadByGlyphs(const std::vector<GlyphPageLine>& lines)
{
    const std::vector<std::optional<PrintedLine>> printed = printedLines(lines);
    PageGlyphs glyphs;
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
