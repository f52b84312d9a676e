/*
 * Seeds the corners from which mapBack remakes the boxes, so it runs first.
 */
#include "lines_mapped_back.h"

void startCorners(RecognisedPage& page)
{
    for (RecognisedLine& line : page.lines)
        line.corners = cornersOf(line.box);
    page.otherCorners.clear();
    for (const LineBox& other : page.otherText)
        page.otherCorners.push_back(cornersOf(other));
}
