#pragma once

#include <string>

// Reads the listing named on the command line, "-" being standard input.
// False with the system's reason when it cannot be read.
bool readListingInput(const std::string& name, std::string& bytes, std::string& reason);
