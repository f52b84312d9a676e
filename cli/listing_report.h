#pragma once

#include "listing_check.h"

#include <string>
#include <vector>
#include <string_view>

// What standard output shows for one checked listing, each line ending in a
// line feed; empty when quiet and the listing passed. name is "-" for
// standard input. unread names the pages of the listing that could not be
// read ("NAME page N: why"): a listing without them is never reported OK.
std::string textReport(const std::string& name, const ListingResult& result, bool autocorrect, bool quiet,
                       const std::vector<std::string>& unread = {});
std::string jsonReport(const std::string& name, const ListingResult& result, bool quiet,
                       const std::vector<std::string>& unread = {});

// The pieces of both reports, for a report written as the check goes. The
// text pieces take the name with its controls escaped; a text report is the
// opening, each line's repair, fault and hints in line order, then the
// closing; a JSON one the opening, the faults separated by commas, "]", the
// unread pages, then when repairs were sought ",\"repairs\":[", the repairs,
// "],\"hints\":[", the hints and "]", and last "}" and a line feed.
bool reportShown(const ListingResult& result, bool quiet, const std::vector<std::string>& unread);
std::string textOpening(const std::string& name, const ListingResult& result, bool autocorrect);
std::string textFault(const std::string& name, const LineFault& fault);
std::string textRepair(const std::string& name, const LineRepair& repair);
std::string textHint(const std::string& name, const LineRepair& hint);
std::string textClosing(const std::string& name, const ListingResult& result, const std::vector<std::string>& unread);
std::string jsonOpening(const std::string& name, const ListingResult& result, const std::vector<std::string>& unread);
std::string jsonFault(const LineFault& fault);
std::string jsonRepair(const LineRepair& repair);
std::string jsonHint(const LineRepair& hint);
std::string jsonUnreadPages(const std::vector<std::string>& unread);

// The JSON object for a listing that could not be read: "ok" false and the error.
std::string jsonReadError(const std::string& name, const std::string& error);

// text with its control characters escaped (\n, \r, \t, \x1B; a C1 control
// in UTF-8 as its two bytes, \xC2\x9B), so a file name or a listing's bytes
// cannot forge a report line or drive the terminal.
std::string escapedControls(std::string_view text);
