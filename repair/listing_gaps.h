#pragma once

#include "listing_check.h"

#include <span>
#include <string_view>

// A listing with a line missing (or one too many) fails "Wrong line number"
// on every line after the gap, and says nothing of those lines' own bytes.
// Over a check that went on past every bad line (ListingOptions::all), each
// run of lines numbered the same number of places off becomes one fault at
// its first line naming the gap ("Line 33 missing: the lines after it stand
// one place early"), and every line of the run is checked as if its number
// were right, so that its own faults still show. A single line numbered
// otherwise (a misread number) keeps its fault. Nothing changes when line
// numbers are not checked.
void gatherLineGaps(std::span<const std::string_view> lines, const ListingOptions& options, ListingResult& result);
