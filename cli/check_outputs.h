#pragma once

#include "check_options.h"
#include "listing_view.h"

#include <cstdint>
#include <string>

// Writes the listing's lines as Save Text does, to --write-listing's file.
bool writeListingFile(const ToolOptions& options, ListingView& listing, std::string& error);

// Writes the images asked for from the code buffer, with block type 3 and data
// flag 255 as the window does; stops at the first that cannot be written.
bool writeImageFiles(const ToolOptions& options, int32_t codeLength, std::string& error);
