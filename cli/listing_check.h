#pragma once

#include "listing_view.h"

#include <cstdint>
#include <string>
#include <vector>

struct LineFault {
    int line; // counted from 1
    std::string message;
    Colour colour;
    int markLength;
};

struct ListingResult {
    int lineCount = 0;
    int32_t codeLength = 0;
    int autocorrected = 0; // characters replaced in all checked lines
    std::vector<LineFault> faults;
    bool passed() const { return faults.empty(); }
};

// The autocheck pass over view from a code length of 0, with the
// autocorrection switched as asked. Without all it stops at the first bad
// line, as the window does; with all it goes on to the last line. The guard
// against a full code buffer ends the pass either way.
ListingResult checkListing(ListingView& view, bool autocorrect, bool all);
