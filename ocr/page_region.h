#pragma once

#include "page_recognition.h"
#include "tesseract_engine.h"

// Recognises only the region of the page (in the page's pixels), as a page of
// its own: its listing is found among its lines alone. The boxes are given
// on the whole page. A region that misses the page reads nothing.
void recogniseRegion(const OcrLibrary& ocr, TesseractEngine& engine, Pix* page, const LineBox& region,
                     const std::atomic<bool>* cancel, int secondsPerTenMegapixels, RecognisedPage& read);

// Boxes found on a part of the page whose top left corner stands at (left,
// top) on it, moved to where they stand on the page.
void moveOntoPage(RecognisedPage& read, int left, int top);
