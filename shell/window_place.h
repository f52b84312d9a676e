#pragma once

#include <QRect>
#include <QSize>

// Where the window goes on a screen's available area: centred, and never
// larger than that area, so no part of it lies off a small screen.
QRect windowPlace(QSize wanted, const QRect& available);
