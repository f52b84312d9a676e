#pragma once

#include "page_recognition.h"

// A page's boxes are found on the page as it was read, after every step that
// made it ready (cut out, turned, enlarged); each step hands them back to the
// page before it, corners and all, so that the last gives them on the page
// as it came.

// Each line's corners, and each left-out line's, are those of its box as read.
void startCorners(RecognisedPage& page);

// Each corner taken by map to the page before a step, of width by height
// pixels, and each upright box made anew around its corners there.
template <class Map>
void mapBack(RecognisedPage& page, const Map& map, int width, int height)
{
    for (RecognisedLine& line : page.lines) {
        line.corners = mapped(line.corners, map);
        line.box = boxAround(line.corners, width, height);
    }
    for (std::size_t k = 0; k < page.otherText.size() && k < page.otherCorners.size(); ++k) {
        page.otherCorners[k] = mapped(page.otherCorners[k], map);
        page.otherText[k] = boxAround(page.otherCorners[k], width, height);
    }
}
