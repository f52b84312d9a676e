#include "page_reduction.h"

#include "lines_mapped_back.h"
#include "page_preparation.h"

#include <algorithm>

namespace {

// Print from 17 pixels high reads no better enlarged; photographs of 50 and
// 100 megapixels read best with their print brought to 20 to 32 pixels
// (measured: 13 of 17 lines right), and worse at 44 to 88 (0 to 10).
constexpr int kReadablePrint = 20;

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
    // A pixel decoded stands for a square of reduction pixels on the page.
    const double times = reduction.times;
    const auto width = static_cast<int>(reduction.page.width), height = static_cast<int>(reduction.page.height);
    mapBack(
        read,
        [times](PagePoint p) {
            return PagePoint{p.x * times, p.y * times};
        },
        width, height);
}
