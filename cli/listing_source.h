#pragma once

#include <string>
#include <vector>

// The listing bytes to check from the files named on the command line, in
// Windows-1252 as the window reads them: a page image is recognised and its
// blank lines dropped; a text file ("-" for standard input) is read as it is,
// or converted from UTF-8 with utf8Input. Several names make one listing,
// page after page. False with the name and the reason when one cannot be read.
// notes gets a "NAME: what was done" line for a byte-order mark skipped.
bool loadListing(const std::vector<std::string>& names, bool utf8Input, std::string& bytes,
                 std::string& reason, std::vector<std::string>& notes);
