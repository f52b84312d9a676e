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

// A line rewritten by --fix (before and after), or a hint: a repair not
// taken because it was not the only one (after alone).
struct LineRepair {
    int line; // counted from 1
    std::string before;
    std::string after;
};

struct ListingResult {
    int lineCount = 0;
    int32_t codeLength = 0;
    int autocorrected = 0; // characters replaced in all checked lines
    std::vector<LineFault> faults;
    bool repairsSought = false;
    std::vector<LineRepair> repairs;
    std::vector<LineRepair> hints;
    bool passed() const { return faults.empty(); }
};

// The autocheck pass over view from a code length of 0, with the
// autocorrection switched as asked. Without all it stops at the first bad
// line, as the window does; with all it goes on to the last line. The guard
// against a full code buffer ends the pass either way. With fix, a bad line
// is rewritten when exactly one repair makes it pass, and the check goes on;
// otherwise up to five candidates are kept as hints.
ListingResult checkListing(ListingView& view, bool autocorrect, bool all, bool fix = false);
