#pragma once

#include <QImage>
#include <QRect>

#include <vector>

// Where one listing line stands on a page image, in the image's pixels.
struct PaneLine {
    int line = 0; // listing line, counted from 0
    QRect box;
};

// One page as the page pane shows it.
struct PagePicture {
    QImage image;
    std::vector<PaneLine> lines;
    std::vector<QRect> otherText; // lines left out of the listing
};
