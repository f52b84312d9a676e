#pragma once

#include "line_box.h"
#include "reading_doubt.h"

#include <string>
#include <string_view>
#include <vector>

// A listing among the other text of a page: headings, prose, captions, a
// BASIC loader, page numbers. A listing line is a line number, a data field
// of about twenty hex-like characters (printed whole, as ten pairs or five
// groups of four) and a checksum; the rest of the page is left out.

// One line of a page as recognition read it.
struct ReadLine {
    std::string text; // Windows-1252
    LineBox box;
    std::vector<SymbolReading> symbols; // its characters, spaces left out
};

struct FoundLine {
    // In the usual form where it reads as a listing line (groups joined, hex
    // in capitals); as read otherwise.
    std::string text;
    LineBox box;
    std::vector<SymbolReading> symbols;
    // Text that makes no listing line stands after its checksum.
    bool textAfterChecksum = false;
    bool lowerCase = false; // its hex digits were printed in lower case
};

struct ListingFound {
    std::vector<FoundLine> lines;   // column after column, each top to bottom
    std::vector<LineBox> otherText; // lines left out
    // Other text stands on the listing's rows (a neighbouring column of
    // prose): its area is better read again alone.
    bool otherTextBeside = false;
    LineBox area; // the listing's lines and a margin; empty when none was found
};

ListingFound findListing(const std::vector<ReadLine>& page);

// A line read again, in the usual form when it reads as a listing line, or
// when, its spaces taken out, it holds as many characters as the first
// reading's number, twenty and its checksum: groups printed with spaces are
// often read again with the spaces elsewhere.
std::string usualListingText(std::string_view line, std::string_view firstReading = {});
