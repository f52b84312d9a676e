#pragma once

#include "ocr_library.h"

#include <string>

// A JPEG page decoded here rather than by Leptonica, whose reader leaves
// libjpeg printing its complaints to standard error. The page comes out as
// Leptonica gives it (8 bits gray or 32 bits colour, with its resolution); a
// file cut short or damaged in its data is refused with libjpeg's reason.
// nullptr with an empty reason for the kinds left to Leptonica (CMYK).
Pix* readJpegPage(const OcrLibrary& ocr, const std::string& bytes, std::string& reason);

// True when the bytes start with a JPEG start-of-image marker.
bool isJpeg(const std::string& bytes);
