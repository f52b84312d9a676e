#pragma once

#include "ocr_library.h"

// What a page shows of itself, measured on its gray image (8 bits a pixel):
// enough to choose how to prepare it for reading.
struct PageMeasure {
    int paper = 255;        // the paper's usual brightness, 0 to 255
    int paperSpread = 0;    // how much brighter the paper's brightest places are than its darkest
    int markHeight = 0;     // the usual height of a printed mark in pixels (0: none found)
    int marks = 0;          // marks found
    int tallMarkHeight = 0; // the height of the tallest marks but a tenth (whole characters among pieces)
    // Where the marks of about the usual height lie: the print, without
    // specks and without what is too large to be print.
    int printLeft = 0, printTop = 0, printRight = 0, printBottom = 0;
    double inkShare = 0;   // the share of the page darker than the threshold
    double speckShare = 0; // the share of the dark shapes under three pixels either way
};

// The paper's brightness, place by place: the bright end of each tile of
// the page, as print covers at most a part of any tile.
void measurePaper(const OcrLibrary& ocr, Pix* gray, PageMeasure& measure);

// The marks darker than threshold (characters, or the dots of a dot-matrix
// print), found as connected shapes; those shorter than shortest (specks)
// and those too large to be print are left out.
void measureMarks(const OcrLibrary& ocr, Pix* gray, int threshold, PageMeasure& measure, int shortest = 2);
