#include "window_place.h"

#include <algorithm>

QRect windowPlace(QSize wanted, const QRect& available)
{
    QRect place(QPoint(0, 0), wanted.boundedTo(available.size()));
    place.moveCenter(available.center());
    // center() rounds down: keep the whole window inside the area.
    place.moveLeft(std::max(place.left(), available.left()));
    place.moveTop(std::max(place.top(), available.top()));
    return place;
}
