#pragma once

#include <string>
#include <string_view>

// The extensions of page images, lower case, without the dot; a PDF file's
// pages are rendered to page images.
inline constexpr std::string_view kPageImageExtensions[] = {"png", "jpg", "jpeg", "tif", "tiff", "pnm", "pgm", "pdf"};

// A listing named .png, .jpg, .jpeg, .tif, .tiff, .pnm, .pgm or .pdf (any
// case) is a page image to recognise rather than a text file.
bool isPageImageName(const std::string& name);

// A file named .pdf (any case), whose pages are chosen before they are read.
bool isPdfName(const std::string& name);
