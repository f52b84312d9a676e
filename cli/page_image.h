#pragma once

#include <string>

// A listing named .png, .jpg, .jpeg, .tif, .tiff, .pnm or .pgm (any case) is
// a page image to recognise rather than a text file.
bool isPageImageName(const std::string& name);

// The text of the page image file at path, recognised by Tesseract as one
// uniform block of English text, in UTF-8. False with a reason when the file
// cannot be read or recognised.
bool recognisePage(const std::string& path, std::string& text, std::string& reason);
