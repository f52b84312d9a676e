#pragma once

#include "listing_view.h"

#include <array>
#include <cstdint>
#include <string>

// Off at start-up; the window's "Autocorrect characters" check box turns it on.
extern bool autocorrectOn;

// The verdict on one listing line; message is empty when the line is good.
struct LineVerdict {
    std::string message;
    Colour colour = kRed;
    int markLength = 0;
    int corrected = 0;  // characters replaced by the autocorrection
    int textLength = 0; // characters in the line text the checks read
    std::array<uint8_t, 10> bytes{}; // decoded once the length and characters are right
};

// Checks line i (autocorrecting it first when the switch is on). Does not
// decode, mark or report; the guard against a full code buffer is the caller's.
LineVerdict checkListingLine(ListingView& view, int i);

// Decodes the data of an accepted line i to code buffer positions 10 i to
// 10 i + 9 and counts them in the code length. When they would not fit, turns
// the verdict into the "Too many lines" fault instead and returns false.
bool acceptListingLine(int i, LineVerdict& verdict);

// One pass from line 0, stopping at the first bad line.
void runAutocheck(ListingView& view);
