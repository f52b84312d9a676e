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
    return reading.leastLikeness >= kLeastGlyphLikeness && reading.leastLead >= kLeastGlyphLead
        && sumMatchesChecksum(text);
}

namespace {

// One cell of a line that does not stand, as the page's characters read it.
struct ReadCell {
    std::size_t line;
    std::size_t cell;
};

// The line's text with some of its cells taken for another character.
std::string withCells(std::string text, const std::vector<std::size_t>& cells, char other)
{
    for (const std::size_t cell : cells) {
        // The cell's place in the text, spaces between words skipped.
        std::size_t at = 0;
        for (std::size_t seen = 0;; ++at) {
            if (text[at] == ' ')
                continue;
            if (seen++ == cell)
                break;
        }
        text[at] = other;
    }
    return text;
}

// The cells of a line read as one character, least like it first.
std::vector<std::size_t> cellsReadAs(const PrintedLine& line, const std::string& reading, char character,
                                     const GlyphShape& shape)
{
    std::vector<std::size_t> cells;
    std::size_t cell = 0;
    for (const char c : reading) {
        if (c == ' ')
            continue;
        if (c == character)
            cells.push_back(cell);
        ++cell;
    }
    std::sort(cells.begin(), cells.end(), [&](std::size_t a, std::size_t b) {
        return likeness(line.cells[a][4], shape) < likeness(line.cells[b][4], shape);
    });
    return cells;
}

struct Discovery {
    std::vector<ReadCell> group;
    char character = 0;
    std::size_t lines = 0;
};

// The guess that some cells read as one character are another: on each
// line that does not add up, the fewest of its cells least like the
// character that make it add up once taken for the other.
Discovery guessed(const std::vector<std::optional<PrintedLine>>& printed, const std::vector<std::string>& readings,
                  const PageGlyphs& glyphs, char character, char other)
{
    Discovery guess{{}, other, 0};
    for (std::size_t k = 0; k < readings.size(); ++k) {
        if (readings[k].empty() || sumMatchesChecksum(readings[k]))
            continue;
        const std::vector<std::size_t> cells = cellsReadAs(*printed[k], readings[k], character,
                                                           *glyphs.shapeOf(character));
        std::vector<std::size_t> taken;
        for (const std::size_t cell : cells) {
            taken.push_back(cell);
            if (sumMatchesChecksum(withCells(readings[k], taken, other))) {
                for (const std::size_t t : taken)
                    guess.group.push_back({k, t});
                ++guess.lines;
                break;
            }
        }
    }
    return guess;
}

// The characters no reading that stands showed, in the listing's case.
std::string notShown(const PageGlyphs& glyphs)
{
    const bool lowerCase = glyphs.characters().find_first_of("abcdef") != std::string::npos;
    const std::string sure = glyphs.sureCharacters();
    std::string missing;
    for (const char c : std::string_view(lowerCase ? "0123456789abcdef" : "0123456789ABCDEF")) {
        if (sure.find(c) == std::string::npos)
            missing += c;
    }
    return missing;
}

// A character no reading showed can hide in another's cells: past a weak
// pin's faint row an 8 looks like a 0, to Tesseract too, and no 8 is
// learnt. Each character's cells are guessed to hide each character not
// shown; where one guess alone makes the most lines add up, two at least,
// its cells teach the hidden character, instead of what the readings
// showed of it. A line still stands only as all the page's characters
// read its cells.
bool learnHiddenCharacter(const std::vector<std::optional<PrintedLine>>& printed, const std::vector<bool>& stands,
                          PageGlyphs& glyphs)
{
    const std::string missing = notShown(glyphs);
    if (missing.empty())
        return false;
    std::vector<std::string> readings(printed.size());
    for (std::size_t k = 0; k < printed.size(); ++k) {
        if (stands[k] || !printed[k])
            continue;
        if (const std::optional<GlyphReading> reading = glyphs.read(*printed[k]))
            readings[k] = reading->text;
    }
    Discovery best, runnerUp;
    for (const char character : glyphs.characters()) {
        for (const char other : missing) {
            Discovery guess = guessed(printed, readings, glyphs, character, other);
            if (guess.lines > best.lines) {
                runnerUp = std::move(best);
                best = std::move(guess);
            } else if (guess.lines > runnerUp.lines) {
                runnerUp = std::move(guess);
            }
        }
    }
    constexpr std::size_t kFewestLines = 2;
    if (best.lines < kFewestLines || best.lines == runnerUp.lines)
        return false;
    glyphs.forgetCounted(best.character);
    constexpr float kGuessed = 0.5f; // counted, never as a reading that stands
    for (const ReadCell& c : best.group)
        glyphs.countCell(printed[c.line]->cells[c.cell][4], best.character, kGuessed);
    return true;
}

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
        // Each line's readings count as one line between them.
        const float weight = 1.0f / static_cast<float>(std::max<std::size_t>(1, line.readings.size()));
        for (const std::string& reading : line.readings)
            glyphs.count(*printed[k], usualListingText(reading), weight);
    }
    std::vector<std::string> read(lines.size());
    readRounds(lines, printed, glyphs, stands, read);
    // Each character found hidden may let more lines stand, and those show
    // the next.
    constexpr int kMostHidden = 4;
    for (int hidden = 0; hidden < kMostHidden && learnHiddenCharacter(printed, stands, glyphs); ++hidden)
        readRounds(lines, printed, glyphs, stands, read);
    return read;
}
