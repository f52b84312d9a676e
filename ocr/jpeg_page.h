#pragma once

#include "ocr_library.h"

#include <string>

// A JPEG page decoded here rather than by Leptonica, whose reader leaves
// libjpeg printing its complaints to standard error. The page comes out as
// Leptonica gives it (8 bits gray or 32 bits colour, with its resolution); a
// file cut short or damaged in its data is refused with libjpeg's reason.
// nullptr with an empty reason for the kinds left to Leptonica (CMYK).
// Decoded reduction times smaller (1, 2, 4 or 8, by libjpeg's scaling, which
// averages each square of pixels), its resolution reduced alike; gray when
// asked, or when the page is large.
Pix* readJpegPage(const OcrLibrary& ocr, const std::string& bytes, std::string& reason, int reduction = 1,
                  bool gray = false);

// True when the bytes start with a JPEG start-of-image marker.
bool isJpeg(const std::string& bytes);
