/*
 * Reads one part of a page by cutting it out, framing it in white and handing it to the engine as
 * a small page of its own. The engine's boxes then count from the frame's corner, so they are
 * shifted back by the cut's position less the margin. The shift is a separate function, usable for
 * any part whose corner on the page is known.
 */
#include "page_region.h"

#include <algorithm>

namespace {

// White around the region, so that a line cut close at its edge is read as
// one standing on a page.
constexpr int kMargin = 16;

LineBox moved(LineBox box, int left, int top)
{
    box.left += left;
    box.top += top;
    return box;
}

} // namespace

void recogniseRegion(const OcrLibrary& ocr, TesseractEngine& engine, Pix* page, const LineBox& region,
                     const std::atomic<bool>* cancel, int secondsPerTenMegapixels, RecognisedPage& read)
{
    int pageWidth = 0, pageHeight = 0;
    ocr.pixGetDimensions(page, &pageWidth, &pageHeight, nullptr);
    // The right and bottom edges come from the region as given, not from the clamped corner: left
    // -10 with width 50 gives 0 to 40, not 0 to 50.
    const int left = std::max(region.left, 0), top = std::max(region.top, 0);
    const int right = std::min(region.left + region.width, pageWidth);
    const int bottom = std::min(region.top + region.height, pageHeight);
    Pix* cut = nullptr;
    if (right > left && bottom > top) {
        Box* area = ocr.boxCreate(left, top, right - left, bottom - top);
        cut = ocr.pixClipRectangle(page, area, nullptr);
        ocr.boxDestroy(&area);
    }
    Pix* framed = cut ? ocr.pixAddBlackOrWhiteBorder(cut, kMargin, kMargin, kMargin, kMargin, L_GET_WHITE_VAL)
                      : nullptr;
    if (cut)
        ocr.pixDestroy(&cut);
    if (!framed) {
        read.reason = "the region chosen lies outside the page";
        return;
    }
    engine.recognise(framed, cancel, secondsPerTenMegapixels, read);
    ocr.pixDestroy(&framed);
    // The margin is taken off because the frame pushed everything right and down by it: with left
    // 100, the cut's first column stands at 16 in the frame, and 16 + 84 gives 100 again.
    moveOntoPage(read, left - kMargin, top - kMargin);
}

void moveOntoPage(RecognisedPage& read, int left, int top)
{
    const auto shift = [left, top](PagePoint p) { return PagePoint{p.x + left, p.y + top}; };
    for (RecognisedLine& line : read.lines) {
        line.box = moved(line.box, left, top);
        line.corners = mapped(line.corners, shift);
    }
    for (LineBox& other : read.otherText)
        other = moved(other, left, top);
    for (LineCorners& other : read.otherCorners)
        other = mapped(other, shift);
}
