#pragma once

#include "line_box.h"
#include "ocr_library.h"
#include "page_glyphs.h"

// A line box of a gray page cut out with a margin of a quarter of its height
// above and below and one and a half times its height either side, within
// the page; empty when the page is not gray.
GreyLine cutLine(const OcrLibrary& ocr, Pix* page, const LineBox& box);
