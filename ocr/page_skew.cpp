#include "page_skew.h"

#include <algorithm>
#include <cmath>

LineBox boxOnPageAsScanned(const LineBox& box, double radians, int width, int height)
{
    // Where Leptonica's turn takes each point of the straightened page from.
    const double c = std::cos(radians), s = std::sin(radians);
    // Leptonica turns about the whole pixel at the middle.
    const int middleX = width / 2, middleY = height / 2;
    const double cx = middleX, cy = middleY;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const int x : {box.left, box.left + box.width}) {
        for (const int y : {box.top, box.top + box.height}) {
            const double dx = x - cx, dy = y - cy;
            const double sx = cx + dx * c + dy * s, sy = cy + dy * c - dx * s;
            left = std::min(left, sx);
            right = std::max(right, sx);
            top = std::min(top, sy);
            bottom = std::max(bottom, sy);
        }
    }
    const int l = std::clamp(static_cast<int>(std::floor(left)), 0, width);
    const int t = std::clamp(static_cast<int>(std::floor(top)), 0, height);
    const int r = std::clamp(static_cast<int>(std::ceil(right)), 0, width);
    const int b = std::clamp(static_cast<int>(std::ceil(bottom)), 0, height);
    return {l, t, r - l, b - t};
}
