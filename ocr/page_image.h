#pragma once

#include <string>

// A listing named .png, .jpg, .jpeg, .tif, .tiff, .pnm or .pgm (any case) is
// a page image to recognise rather than a text file.
bool isPageImageName(const std::string& name);
