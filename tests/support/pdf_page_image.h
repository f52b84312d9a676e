#pragma once

#include "pdf_writer.h"

#include <leptonica/allheaders.h>

// Rows top to bottom of a page image as a PDF page; any depth is taken to gray.
inline PdfPage pdfPageOf(Pix* image, int top = 0, int bottom = -1)
{
    Pix* gray = pixConvertTo8(image, 0);
    const int height = bottom < 0 ? static_cast<int>(pixGetHeight(gray)) : bottom;
    PdfPage page;
    page.width = static_cast<int>(pixGetWidth(gray));
    page.height = height - top;
    for (int y = top; y < height; ++y) {
        const l_uint32* line = pixGetData(gray) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(gray);
        for (int x = 0; x < page.width; ++x)
            page.gray += static_cast<char>(GET_DATA_BYTE(line, x));
    }
    pixDestroy(&gray);
    return page;
}

inline PdfPage pdfPageOf(const std::string& path, int top = 0, int bottom = -1)
{
    Pix* image = pixRead(path.c_str());
    PdfPage page = pdfPageOf(image, top, bottom);
    pixDestroy(&image);
    return page;
}

// The middle of the run of rows without ink nearest the middle of the page:
// a cut there splits the listing into two pages of whole lines.
inline int blankRowNearMiddle(const std::string& path)
{
    Pix* image = pixRead(path.c_str());
    Pix* gray = pixConvertTo8(image, 0);
    const int width = static_cast<int>(pixGetWidth(gray)), height = static_cast<int>(pixGetHeight(gray));
    const auto blank = [&](int y) {
        const l_uint32* line = pixGetData(gray) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(gray);
        for (int x = 0; x < width; ++x)
            if (GET_DATA_BYTE(line, x) <= 200)
                return false;
        return true;
    };
    int found = -1;
    for (int step = 0; step < height / 2 && found < 0; ++step)
        found = blank(height / 2 + step) ? height / 2 + step : blank(height / 2 - step) ? height / 2 - step : -1;
    int first = found, last = found;
    while (found >= 0 && first > 0 && blank(first - 1))
        --first;
    while (found >= 0 && last + 1 < height && blank(last + 1))
        ++last;
    pixDestroy(&gray);
    pixDestroy(&image);
    return (first + last) / 2;
}
