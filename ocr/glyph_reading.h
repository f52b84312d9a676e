#pragma once

#include "page_glyphs.h"
#include "page_recognition.h"

#include <string>
#include <vector>

// A dot-matrix print's lines that no reading settled, read from the
// characters of the page's own lines.

// One listing line of the page, cut from it.
struct GlyphPageLine {
    GreyLine print;
    std::string standing;              // the reading that stands, or empty
    std::vector<std::string> readings; // else every reading made of it, first and again
    bool faintRow = false;             // its page's print lost a row of dots, bridged
};

// A line read from its cells stands only when it adds up and every cell is
// clearly one character: this like it at least, and this far on its side
// of the way from its closest rival. On dotted pages of seven seeds, the
// lines read right were 0.77 alike at least, and 0.02 of the way at least
// but for three in 425; with no bound at all, no line added up wrong.
inline constexpr float kLeastGlyphLikeness = 0.7f;
inline constexpr float kLeastGlyphLead = 0.025f;
// The characters whose shapes came from other readings alone (see
// GlyphReading::unshown) may be others: two swapped (an 8 and a B, each
// read as the other alike in every reading) read a line with both wrong,
// and adding up. The line stands only if no other hex digit for each of
// them (four at most) would add up as well.
bool standsAsRead(const GlyphReading& reading, const std::string& text);

// For each line, its reading from the page's characters where none stood
// before and this one does; empty elsewhere. The characters are learnt from
// the readings that stand, then from each line read so, round after round:
// each line that stands adds its cells to the shapes the next is read by.
std::vector<std::string> linesReadByGlyphs(const std::vector<GlyphPageLine>& lines);

// The lines read so taken into the page's lines (read and lines side by
// side with them): a first reading that adds up stands once its cells give
// its values; one that does not is mended from them. A line taken stands
// from then on.
void takeGlyphReadings(const std::vector<std::string>& read, std::vector<GlyphPageLine>& lines,
                       std::vector<RecognisedLine>& recognised);

// The dotted lines of several pages read again together, eight pages at a
// time in their order: one printer's pages, each with few lines that
// stand, may show between them every character that each lacks. dotted
// holds each page's lines (none for a page of other print, or whose lines
// changed since); it is emptied.
void readDottedPagesTogether(std::vector<std::vector<GlyphPageLine>>& dotted, std::vector<RecognisedPage>& pages);
