#include "dotted_print.h"

float dottedPrintScale(int joinedHeight)
{
    // Measured on 5 by 7 dot prints at 300 dpi (characters 29 pixels high):
    // read at about half their size, the joined dots merge into strokes
    // Tesseract knows, and it drops and misreads fewer characters than at
    // their own size or larger.
    constexpr int kReadHeight = 16;
    if (joinedHeight <= kReadHeight)
        return 1;
    return static_cast<float>(kReadHeight) / static_cast<float>(joinedHeight);
}
