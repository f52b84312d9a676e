#pragma once

#include <QImage>
#include <QPolygonF>
#include <QRect>

#include <vector>

// Where one listing line stands on a page image, in the image's pixels.
struct PaneLine {
    int line = 0; // listing line, counted from 0
    QRect box;
    // The corners of the box read, turned with the page where it was turned
    // before reading; none: the box itself.
    QPolygonF corners;
};

// One page as the page pane shows it.
struct PagePicture {
    QImage image;
    std::vector<PaneLine> lines;
    std::vector<QPolygonF> otherText; // lines left out of the listing, as corners
};
