#pragma once

#include "page_recognition.h"

// A page straightened before recognition was turned about its centre by
// radians (clockwise positive, as Leptonica turns pages); a box found on the
// straightened page, given back as the box around the same place on the page
// as scanned.
LineBox boxOnPageAsScanned(const LineBox& box, double radians, int width, int height);
