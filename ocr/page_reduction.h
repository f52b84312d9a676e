#pragma once

#include "image_size.h"
#include "ocr_library.h"
#include "page_recognition.h"

#include <cstdint>

// A page far larger than its print needs (a photograph of many megapixels)
// is decoded smaller: its print is measured on a copy an eighth its size,
// and the page decoded as many times smaller as leaves that print tall
// enough to read.

// Pages below this are decoded whole: they fit the memory goal as they are.
inline constexpr uint64_t kLeastReducedPixels = 16'000'000;
// The copy the print is measured on is this many times smaller.
inline constexpr int kMeasuringReduction = 8;

// How many times smaller (1, 2, 4 or 8) the page is to be decoded, from its
// gray copy kMeasuringReduction times smaller.
int decodeReduction(const OcrLibrary& ocr, Pix* measuringCopy);

// How a page was decoded: times smaller than the page as it is.
struct PageReduction {
    int times = 1;
    ImageSize page; // the page as it is
};

// Boxes found on a page decoded smaller, given on the page as it is.
void enlargeOntoPage(RecognisedPage& read, const PageReduction& reduction);
