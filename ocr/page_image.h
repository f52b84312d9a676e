#pragma once

#include <string>
#include <string_view>

// The extensions of page images, lower case, without the dot.
inline constexpr std::string_view kPageImageExtensions[] = {"png", "jpg", "jpeg", "tif", "tiff", "pnm", "pgm"};

// A listing named .png, .jpg, .jpeg, .tif, .tiff, .pnm or .pgm (any case) is
// a page image to recognise rather than a text file.
bool isPageImageName(const std::string& name);
