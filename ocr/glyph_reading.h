#pragma once

#include "page_glyphs.h"

#include <string>
#include <vector>

// A dot-matrix print's lines that no reading settled, read from the
// characters of the page's own lines.

// One listing line of the page, cut from it.
struct GlyphPageLine {
    GreyLine print;
    std::string standing;              // the reading that stands, or empty
    std::vector<std::string> readings; // else every reading made of it, first and again
};

// A line read from its cells stands only when it adds up and every cell is
// clearly one character: this like it at least, and this far on its side
// of the way from its closest rival. On dotted pages of seven seeds, the
// lines read right were 0.77 alike at least, and 0.02 of the way at least
// but for three in 425; with no bound at all, no line added up wrong.
inline constexpr float kLeastGlyphLikeness = 0.7f;
inline constexpr float kLeastGlyphLead = 0.025f;
// One character at most may have its shape from the other readings alone:
// two such shapes swapped (an 8 and a B, each read as the other alike in
// every reading) would read a line with both wrong, and adding up. One
// wrong shape alone moves the sum one way only, or ties with the shape of
// the character it shows, and leads by nothing.
bool standsAsRead(const GlyphReading& reading, const std::string& text);

// For each line, its reading from the page's characters where none stood
// before and this one does; empty elsewhere. The characters are learnt from
// the readings that stand, then from each line read so, round after round:
// each line that stands adds its cells to the shapes the next is read by.
std::vector<std::string> linesReadByGlyphs(const std::vector<GlyphPageLine>& lines);
