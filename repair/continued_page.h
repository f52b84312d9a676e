#pragma once

#include "listing_check.h"

#include <string>
#include <string_view>

// A page that continues a listing: its first line is numbered above 1. The
// number its first line reads, or 0 for a listing that starts at line 1 or
// whose first number cannot be read.
int continuedFromLine(std::string_view firstLine);

// A page checked alone that continues a listing gets one fault saying so in
// place of a wrong line number on every line. False when the result has no
// wrong line number at line 1 or the page starts at line 1.
bool reportContinuedPage(const std::string& name, std::string_view firstLine, ListingResult& result);
