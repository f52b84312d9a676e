#include "page_reduction.h"

#include "page_preparation.h"

#include <algorithm>

namespace {

// Print from 17 pixels high reads no better enlarged; photographs of 50 and
// 100 megapixels read best with their print brought to 20 to 32 pixels
// (measured: 13 of 17 lines right), and worse at 44 to 88 (0 to 10).
constexpr int kReadablePrint = 20;

LineBox enlarged(const LineBox& box, int reduction, int width, int height)
{
    // A pixel decoded stands for a square of reduction pixels on the page.
    const int left = std::min(box.left * reduction, width), top = std::min(box.top * reduction, height);
    const int right = std::min((box.left + box.width) * reduction, width);
    const int bottom = std::min((box.top + box.height) * reduction, height);
    return {left, top, right - left, bottom - top};
}

} // namespace

int decodeReduction(const OcrLibrary& ocr, Pix* measuringCopy)
{
    // The print as the page's preparation finds it (light evened, the table
    // around the paper left out); its marks on so small a copy are too few
    // pixels to tell dots or specks from print, so those leave the page whole.
    PreparedPage prepared = preparePage(ocr, measuringCopy);
    if (prepared.pix != measuringCopy)
        ocr.pixDestroy(&prepared.pix);
    const PageMeasure& m = prepared.measure;
    if (prepared.plan.joinDots || looksDotted(m))
        return 1;
    const int printOnPage = m.markHeight * kMeasuringReduction;
    int reduction = 1;
    while (reduction < kMeasuringReduction && printOnPage / (2 * reduction) >= kReadablePrint)
        reduction *= 2;
    return reduction;
}

void enlargeOntoPage(RecognisedPage& read, const PageReduction& reduction)
{
    const int times = reduction.times;
    const auto width = static_cast<int>(reduction.page.width), height = static_cast<int>(reduction.page.height);
    for (RecognisedLine& line : read.lines)
        line.box = enlarged(line.box, times, width, height);
    for (LineBox& other : read.otherText)
        other = enlarged(other, times, width, height);
}
