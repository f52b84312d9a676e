#pragma once

#include "listing_check.h"

#include <string>

// What standard output shows for one checked listing, each line ending in a
// line feed; empty when quiet and the listing passed. name is "-" for
// standard input.
std::string textReport(const std::string& name, const ListingResult& result, bool autocorrect,
                       bool quiet);
std::string jsonReport(const std::string& name, const ListingResult& result, bool quiet);
