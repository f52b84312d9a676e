#pragma once

#include "line_box.h"
#include "reading_agreement.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the recogniser made of one printed character: its reading (Windows-1252),
// how sure it was (0 to 100) and the other characters it weighed.
struct SymbolChoice {
    std::string text;
    float confidence = 0;
};
struct SymbolReading {
    std::string text;
    float confidence = 0;
    std::vector<SymbolChoice> alternatives;
    LineBox box; // where it stands on the page
};

// Whether the reading of a line is in doubt: a character read with little
// confidence, or one whose rival of another hex value came close. Two such
// misreadings in one line can cancel out in the checksum.
bool readingInDoubt(const std::vector<SymbolReading>& symbols);

// The characters of a line other than blanks and specks' readings, and how
// many of them read as hex digits (look-alikes included).
struct HexLikeCount {
    std::size_t characters = 0;
    std::size_t hexLike = 0;
};
HexLikeCount countHexLike(std::string_view line);

// Whether a recognised line may be a listing line, misread: worth reading
// again. Lines of other text are not, so a page of prose costs no more time.
bool looksLikeListingLine(std::string_view line);
