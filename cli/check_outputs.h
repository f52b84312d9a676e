#pragma once

#include "check_options.h"
#include "listing_check.h"
#include "image_settings.h"

#include "file_write.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The image settings the options give, as the window's would be: the tape
// name and the notes in Windows-1252.
ImageSettings imageSettingsOf(const ToolOptions& options);

// A warning for each tape text that loses characters in Windows-1252, for
// the images that carry it: the name in a TAP, TZX or WAV, the notes in a TZX.
std::vector<std::string> tapeTextWarnings(const ToolOptions& options);

// The listing's lines as Save Text writes them, for --write-listing's file:
// the lines of the listing's bytes with the check's rewrites put in, made
// as the file is written (bytes and result must outlive the writing).
void addListingFile(const ToolOptions& options, std::string_view bytes, const ListingResult& result,
                    std::vector<FileToWrite>& files);

// The images asked for from the checked bytes (the --size first bytes, zeros
// past their end), with block type 3 and data flag 255 as the window does.
// The bytes stay in the code buffer until the files are written. False with
// a message for a size out of range or settings no image can be made of.
bool addImageFiles(const ToolOptions& options, std::span<const uint8_t> code, std::vector<FileToWrite>& files,
                   std::string& error);
