/*
 * Turns a box of whole pixels into four corners and back, so that it can be mapped through a turn
 * or a scaling in between.
 */
#include "line_box.h"

#include <algorithm>
#include <cmath>

LineCorners cornersOf(const LineBox& box)
{
    const double left = box.left, top = box.top;
    const double right = left + box.width, bottom = top + box.height;
    return {{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}};
}

LineBox boxAround(const LineCorners& corners, int width, int height)
{
    double left = corners.at[0].x, top = corners.at[0].y, right = left, bottom = top;
    for (const PagePoint& point : corners.at) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    // A corner a rounding error past a whole pixel takes in no more of the page.
    constexpr double kRounding = 1e-6;
    // A left of 9.9999999 gives 10, not 9, and a right of 20.0000001 gives 20, not 21. Corners
    // wholly off one side of the page clamp to a box of no width or no height.
    const int l = std::clamp(static_cast<int>(std::floor(left + kRounding)), 0, width);
    const int t = std::clamp(static_cast<int>(std::floor(top + kRounding)), 0, height);
    const int r = std::clamp(static_cast<int>(std::ceil(right - kRounding)), 0, width);
    const int b = std::clamp(static_cast<int>(std::ceil(bottom - kRounding)), 0, height);
    return {l, t, r - l, b - t};
}
