#pragma once

#include "listing_finding.h"

#include <vector>

// Tesseract now and then reads a line of joined dots as two lines, its
// number apart from the rest; the check would stop at the piece, and every
// line after it would wait. Lines that follow one another on one row, the
// second right of the first, are joined into one, left to right.
void joinPiecesOfOneRow(std::vector<FoundLine>& lines);
