#pragma once

#include <array>

// Where a line, or a character of it, stands on its page, in the image's pixels.
struct LineBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A point of a page, in the image's pixels (the top left corner of the
// top left pixel is 0, 0).
struct PagePoint {
    double x = 0;
    double y = 0;
};

// The four corners of a line's box as they stand on the page as it came:
// top left, top right, bottom right, bottom left of the box read. Where the
// page was turned before it was read, the line's box stands turned on it.
struct LineCorners {
    std::array<PagePoint, 4> at;
};

LineCorners cornersOf(const LineBox& box);

// Each corner taken to where map puts it.
template <class Map>
LineCorners mapped(LineCorners corners, const Map& map)
{
    for (PagePoint& point : corners.at)
        point = map(point);
    return corners;
}

// The upright box of whole pixels around the corners, within a page of
// width by height pixels.
LineBox boxAround(const LineCorners& corners, int width, int height);
