/*
 * Copies a line's box and its margin out of an 8-bit page into rows packed without padding, top to
 * bottom.
 */
#include "line_cut.h"

#include <algorithm>

GreyLine cutLine(const OcrLibrary& ocr, Pix* page, const LineBox& box)
{
    GreyLine line;
    int width = 0, height = 0, depth = 0;
    ocr.pixGetDimensions(page, &width, &height, &depth);
    if (depth != 8)
        return line;
    // A box 20 high at left 10 would start at 10 - 30 = -20, so it starts at 0.
    const int left = std::max(0, box.left - 3 * box.height / 2);
    const int top = std::max(0, box.top - box.height / 4);
    const int right = std::min(width, box.left + box.width + 3 * box.height / 2);
    const int bottom = std::min(height, box.top + box.height + box.height / 4);
    if (right <= left || bottom <= top)
        return line;
    line.width = right - left;
    line.height = bottom - top;
    line.pixels.resize(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height));
    const l_uint32* data = ocr.pixGetData(page);
    const l_int32 wpl = ocr.pixGetWpl(page);
    std::uint8_t* out = line.pixels.data();
    for (int y = top; y < bottom; ++y) {
        // Rows are wpl 32-bit words apart, padding included; GET_DATA_BYTE finds the pixel within
        // its word whatever the machine's byte order.
        const l_uint32* row = data + static_cast<std::ptrdiff_t>(y) * wpl;
        for (int x = left; x < right; ++x)
            *out++ = static_cast<std::uint8_t>(GET_DATA_BYTE(row, x));
    }
    return line;
}
