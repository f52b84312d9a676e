#pragma once

#include "character_grid.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A printer's characters learnt from its own page. A dot-matrix print draws
// every character alike, cell after cell at one pitch; Tesseract misreads
// its 5 by 7 shapes the same way however the line is read again, while the
// lines it does read right show what each character looks like on the page.

// The characters a line of print is read as, cell by cell.
struct GlyphReading {
    std::string text;        // the words, one space between them
    float leastLikeness = 1; // of the cell least like its character (1: alike)
    float leastLead = 1;     // the least lead of a cell's character over its closest rival (see lead())
    // The characters read whose shapes come from no reading that stands,
    // only from the other readings, which misread alike and may show one
    // character as another.
    std::string unshown;
    // For each cell, the other characters it may be: those it is nearly as
    // like (within kCloseLead of the way from their shape to its
    // character's), and those whose shapes are its character's twins. Past
    // a weak pin's faint row an 8 and a 0 differ in a few faint samples
    // alone (their shapes 0.9 to 0.95 alike, where the most alike of clean
    // dots, B and 8, are 0.87): there a cell's lead tells nothing.
    std::vector<std::string> rivals;
};

inline constexpr float kCloseLead = 0.15f;
inline constexpr float kTwinLikeness = 0.9f;

// The characters of a page, learnt from its lines: from readings that stand,
// and, for a character none of those shows, from the lines that do not, each
// cell counted for the character most of their readings give it. Such a
// character is a rival to the others, and never read in a line that stands.
class PageGlyphs {
public:
    // Shapes this alike are twins (see GlyphReading::rivals).
    explicit PageGlyphs(float twinLikeness = kTwinLikeness)
        : twinLikeness_(twinLikeness)
    {
    }
    // Learns the characters of a line whose reading stands; false when the
    // line's cells do not hold the reading's words.
    bool learn(const PrintedLine& line, std::string_view text);
    // Counts a line's cells as the characters most of its readings give
    // them, where most agree: the readings of a line that does not stand.
    void countAgreed(const PrintedLine& line, const std::vector<std::string>& readings);
    // The line read from the characters learnt; none while none is.
    std::optional<GlyphReading> read(const PrintedLine& line) const;

private:
    struct Glyph {
        char character = 0;
        GlyphShape sure{}; // the sum of the shapes of readings that stand
        int sureSamples = 0;
        GlyphShape counted{}; // and of those of the other readings, by weight
        GlyphShape shape{};   // the mean, of length 1
    };
    Glyph& glyph(char character);
    void add(const PrintedLine& line, std::size_t word, std::string_view text, float weight);
    void countCell(const GlyphShape& shape, char character, float weight);
    static void update(Glyph& glyph);
    void readCell(const std::array<GlyphShape, 9>& cell, std::vector<float>& best, GlyphReading& reading) const;

    float twinLikeness_;
    std::vector<Glyph> glyphs_;
};
