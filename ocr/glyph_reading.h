#pragma once

#include "glyph_standing.h"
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
