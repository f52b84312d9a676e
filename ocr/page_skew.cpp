#include "page_skew.h"

#include <cmath>

PagePoint pointOnPageAsScanned(PagePoint point, double radians, int width, int height)
{
    // Where Leptonica's turn takes each point of the straightened page from.
    const double c = std::cos(radians), s = std::sin(radians);
    // Leptonica turns about the whole pixel at the middle.
    const double cx = std::floor(width / 2.0), cy = std::floor(height / 2.0);
    const double dx = point.x - cx, dy = point.y - cy;
    return {cx + dx * c + dy * s, cy + dy * c - dx * s};
}

LineBox boxOnPageAsScanned(const LineBox& box, double radians, int width, int height)
{
    const auto back = [&](PagePoint p) { return pointOnPageAsScanned(p, radians, width, height); };
    return boxAround(mapped(cornersOf(box), back), width, height);
}
