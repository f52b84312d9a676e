#include "fuzz_check.h"
#include "glyph_reading.h"
#include "page_glyphs.h"
#include "reading_agreement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Lines of any grey levels and any readings, read from their cells: no
// crash, and a line read so stands only where none stood and it adds up.

namespace {

struct Bytes {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    uint8_t next() { return at < size ? data[at++] : 0; }
};

std::string text(Bytes& in)
{
    static const char kCharacters[] = "0123456789ABCDEF  ";
    std::string t;
    const std::size_t length = in.next() % 40;
    for (std::size_t k = 0; k < length; ++k)
        t += kCharacters[in.next() % (sizeof kCharacters - 1)];
    return t;
}

GreyLine line(Bytes& in)
{
    GreyLine g;
    g.width = 1 + in.next() % 200;
    g.height = 1 + in.next() % 40;
    g.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    // Runs of one level, so that the little input there is draws shapes.
    for (std::size_t k = 0; k < g.pixels.size();) {
        const uint8_t level = in.next();
        const std::size_t run = 1 + in.next() % 64;
        for (std::size_t r = 0; r < run && k < g.pixels.size(); ++r)
            g.pixels[k++] = level;
    }
    return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Bytes in{data, size};
    std::vector<GlyphPageLine> lines;
    const std::size_t count = 1 + in.next() % 6;
    for (std::size_t k = 0; k < count; ++k) {
        GlyphPageLine l;
        l.print = line(in);
        if (in.next() % 2)
            l.standing = text(in);
        else
            for (std::size_t r = in.next() % 4; r > 0; --r)
                l.readings.push_back(text(in));
        l.faintRow = in.next() % 2;
        lines.push_back(std::move(l));
    }
    const std::vector<std::string> read = linesReadByGlyphs(lines);
    FUZZ_CHECK(read.size() == lines.size());
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (read[k].empty())
            continue;
        FUZZ_CHECK(lines[k].standing.empty());
        FUZZ_CHECK(sumMatchesChecksum(read[k]));
    }
    // Each line read by the characters the others teach: a character for
    // every cell, words as the cells' runs.
    PageGlyphs glyphs;
    std::vector<PrintedLine> printed;
    for (const GlyphPageLine& l : lines) {
        if (std::optional<PrintedLine> p = printedLine(l.print)) {
            if (!l.standing.empty())
                glyphs.learn(*p, l.standing);
            printed.push_back(std::move(*p));
        }
    }
    for (const PrintedLine& p : printed) {
        std::size_t cells = 0;
        for (const auto& word : p.words)
            cells += word.second;
        FUZZ_CHECK(cells == p.cells.size());
        const std::optional<GlyphReading> reading = glyphs.read(p);
        if (!reading)
            continue;
        FUZZ_CHECK(reading->rivals.size() == cells);
        FUZZ_CHECK(static_cast<std::size_t>(std::count(reading->text.begin(), reading->text.end(), ' '))
                   == p.words.size() - 1);
        FUZZ_CHECK(reading->text.size() == cells + p.words.size() - 1);
    }
    return 0;
}
