/*
 * Works out what reading a region again touches: the image pixels under a drag, the editor lines
 * that belong to the page, and a copy of the pages with that page's lines swapped. Nothing here
 * keeps state or changes its arguments. Blank lines are left out of listingLineCount, so that its
 * result can be compared with the line count pageLinesIn finds in the editor.
 */
#include "page_region.h"

#include "page_recognition.h"
#include "status_line.h"

#include <algorithm>
#include <cmath>

QRect regionOnImage(QPoint from, QPoint to, double scale, QSize image)
{
    if (scale <= 0)
        return {};
    // A pixel covered in part is taken whole; rounding errors are not a part.
    constexpr double kRounding = 1e-6;
    const auto onImage = [scale](int canvas) { return static_cast<int>(std::floor(canvas / scale + kRounding)); };
    const auto upTo = [scale](int canvas) { return static_cast<int>(std::ceil(canvas / scale - kRounding)); };
    const int left = onImage(std::min(from.x(), to.x())), top = onImage(std::min(from.y(), to.y()));
    const int right = upTo(std::max(from.x(), to.x())), bottom = upTo(std::max(from.y(), to.y()));
    // QRect takes both corners as inside, hence the minus one. At scale 2 a drag from x 3 to 8
    // gives left 1 and right 4, so pixels 1 to 3.
    const QRect dragged(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return dragged.intersected(QRect(QPoint(0, 0), image));
}

PageLines pageLinesIn(const std::vector<LineOrigin>& lines, int page, int recognised)
{
    int first = -1, last = -1, after = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const int from = lines[static_cast<std::size_t>(i)].page;
        if (from == page) {
            first = first < 0 ? i : first;
            last = i;
        } else if (from >= 0 && from < page && first < 0) {
            // Typed lines have page -1 and do not move the mark: with origins 0, 0, -1, 2 the
            // empty range for page 1 starts at 2, before the typed line.
            after = i + 1;
        }
    }
    if (first < 0)
        return {after, 0, recognised > 0};
    const int count = last - first + 1;
    const bool changed = std::any_of(lines.begin() + first, lines.begin() + last + 1, [page](const LineOrigin& line) {
        return line.page != page || !line.asRecognised;
    });
    // Lines typed between the page's first and last are in the range and count as changes. The
    // comparison with recognised catches deletions: 5 lines read and 4 left means typedInto.
    return {first, count, changed || count != recognised};
}

PagesRead withRegionRead(const PagesRead& pages, int page, const ShownPage& region)
{
    PagesRead result = pages;
    if (page < 0 || static_cast<std::size_t>(page) >= result.pages.size())
        return result;
    // The page keeps its image, file and number, so the region's boxes must already be in the
    // whole page's pixels.
    ShownPage& replaced = result.pages[static_cast<std::size_t>(page)];
    replaced.lines = region.lines;
    replaced.otherText = region.otherText;
    return result;
}

int listingLineCount(const ShownPage& page)
{
    return static_cast<int>(std::count_if(page.lines.begin(), page.lines.end(),
                                          [](const ShownLine& line) { return !isBlankLine(line.text); }));
}

QString regionNote(const ShownPage& region, const QString& where)
{
    const int taken = listingLineCount(region);
    if (taken == 0)
        return QString("No listing line in the region of %1: the listing stays as it was").arg(where);
    QString note = QString("Read %1 from the region of %2").arg(counted(taken, "line"), where);
    if (const int other = static_cast<int>(region.otherText.size()); other > 0)
        note += QString(", %1 of other text left out").arg(counted(other, "line"));
    return note;
}
