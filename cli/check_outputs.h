#pragma once

#include "check_options.h"
#include "image_settings.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The image settings the options give, as the window's would be.
ImageSettings imageSettingsOf(const ToolOptions& options);

// Writes the listing's lines as Save Text does, to --write-listing's file.
bool writeListingFile(const ToolOptions& options, const std::vector<std::string>& lines, std::string& error);

// Writes the images asked for from the checked bytes (the --size first bytes,
// zeros past their end), with block type 3 and data flag 255 as the window
// does; stops at the first that cannot be written.
bool writeImageFiles(const ToolOptions& options, std::span<const uint8_t> code, std::string& error);
