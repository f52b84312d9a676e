#pragma once

#include "page_recognition.h"

// A page straightened before recognition was turned about its centre by
// radians (clockwise positive, as Leptonica turns pages), keeping its size of
// width by height pixels; a point found on the straightened page, given back
// where it stands on the page as scanned.
PagePoint pointOnPageAsScanned(PagePoint point, double radians, int width, int height);

// The box around the same place on the page as scanned.
LineBox boxOnPageAsScanned(const LineBox& box, double radians, int width, int height);
