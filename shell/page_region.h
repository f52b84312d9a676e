#pragma once

#include "pages_read.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// A region of a page read again: where it lies on the page, which editor
// lines it replaces, and what the window says of it.

// The rectangle dragged between two points of the page as drawn at scale
// (either corner first), in the image's pixels, clipped to the image.
QRect regionOnImage(QPoint from, QPoint to, double scale, QSize image);

// Where an editor line came from: the page it was recognised on (-1 for a
// line typed), and whether it still reads as it was recognised.
struct LineOrigin {
    int page = -1;
    bool asRecognised = false;
};

// The editor lines that hold a page's listing: from its first line to its
// last. typedInto: one of them was changed, removed or added since they were
// recognised (recognised lines stood there). A page without lines left has
// an empty range after the lines of the pages before it.
struct PageLines {
    int first = 0;
    int count = 0;
    bool typedInto = false;
};
PageLines pageLinesIn(const std::vector<LineOrigin>& lines, int page, int recognised);

// The pages with one page's listing lines and other text replaced by those
// read in a region of it; the other pages stay as they are.
PagesRead withRegionRead(const PagesRead& pages, int page, const ShownPage& region);

// The page's lines that hold something, as the editor holds them.
int listingLineCount(const ShownPage& page);

// What the window says after a region was read: the lines taken and the
// other text left out, or that nothing changed.
QString regionNote(const ShownPage& region, const QString& where);
