#pragma once

#include "page_glyphs.h"

#include <string>

// Whether a line read from its cells stands: it adds up, every cell is
// clearly one character, and no other reading its cells allow adds up too.

// Every cell this like its character at least, and this far on its side
// of the way from its closest rival. On dotted pages of seven seeds, the
// lines read right were 0.77 alike at least, and 0.02 of the way at least
// but for three in 425.
inline constexpr float kLeastGlyphLikeness = 0.7f;
inline constexpr float kLeastGlyphLead = 0.025f;

// A line read so stands only if no other reading of it adds up as well:
// - its characters whose shapes came from other readings alone (see
//   GlyphReading::unshown), four at most, taken for any other hex digit
//   throughout: two swapped (an 8 and a B, each read as the other alike in
//   every reading) read a line with both wrong, and adding up;
// - each cell taken for the characters it is nearly as like, or whose
//   shapes are its character's twins (see GlyphReading::rivals): on a
//   weak-pin page an 8 read as 0 and a 0 as 8 in one line had passed,
//   each cell leading its rival.
bool standsAsRead(const GlyphReading& reading, const std::string& text);
