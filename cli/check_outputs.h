#pragma once

#include "check_options.h"
#include "listing_view.h"

#include "file_write.h"

#include <cstdint>
#include <string>
#include <vector>

// The listing's lines as Save Text writes them, for --write-listing's file.
void addListingFile(const CheckOptions& options, ListingView& listing, std::vector<FileToWrite>& files);

// The images asked for from the code buffer, with block type 3 and data flag
// 255 as the window does. False with a message for a size out of range.
bool addImageFiles(const CheckOptions& options, int32_t codeLength, std::vector<FileToWrite>& files,
                   std::string& error);
