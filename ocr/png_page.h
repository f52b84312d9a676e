#pragma once

#include "ocr_library.h"

#include <string>

// A PNG page decoded by libpng's simplified reader, which keeps its warnings
// and errors to itself: Leptonica's reader leaves libpng printing them
// unprefixed to standard error, from whichever worker reads the page.
// Damaged ancillary chunks are passed over as libpng would; nullptr with a
// reason when the image cannot be decoded. The caller destroys the page.
Pix* readPngPage(const OcrLibrary& ocr, const std::string& bytes, std::string& reason);

// True when the bytes start with the PNG signature.
bool isPng(const std::string& bytes);
