#pragma once

#include "listing_check.h"

#include <string>
#include <string_view>

// What standard output shows for one checked listing, each line ending in a
// line feed; empty when quiet and the listing passed. name is "-" for
// standard input.
std::string textReport(const std::string& name, const ListingResult& result, bool autocorrect,
                       bool quiet);
std::string jsonReport(const std::string& name, const ListingResult& result, bool quiet);

// The JSON object for a listing that could not be read: "ok" false and the error.
std::string jsonReadError(const std::string& name, const std::string& error);

// text with its control characters escaped (\n, \r, \t, \x1B; a C1 control
// in UTF-8 as its two bytes, \xC2\x9B), so a file name or a listing's bytes
// cannot forge a report line or drive the terminal.
std::string escapedControls(std::string_view text);
