#pragma once

#include <string>

// Reads the listing named on the command line, "-" being standard input, and
// skips a UTF-8 byte-order mark at its start (note then says so); a UTF-16
// file is refused. False with the reason when it cannot be read.
bool readListingInput(const std::string& name, std::string& bytes, std::string& reason, std::string& note);
