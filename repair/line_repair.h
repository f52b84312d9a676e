#pragma once

#include "listing_view.h"

#include <optional>
#include <string>
#include <vector>

// Lines that would pass all the checks of line i in place of its text, each
// made by one edit: stray spaces removed from the data, one substitution from
// the confusion table (either way round), one deletion from a 21-character field or one
// insertion into a 19-character field, or a misread line number read through
// the look-alikes. In that order, one line for each set of ten bytes.
std::vector<std::string> repairCandidates(ListingView& view, int i);

// Lines that would pass with one digit of the checksum read otherwise, the
// data as it stands. A misread checksum can make a wrong data repair pass, so
// these stand against every repair; they are never taken themselves.
std::vector<std::string> checksumRivals(ListingView& view, int i);

// The repair to apply: the one candidate when there is exactly one, no rival,
// and its data field holds no unreliable character. Otherwise none may be taken.
std::optional<std::string> uniqueRepair(const std::vector<std::string>& candidates,
                                        const std::vector<std::string>& rivals = {});
