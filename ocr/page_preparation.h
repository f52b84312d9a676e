#pragma once

#include "ocr_library.h"
#include "page_measure.h"
#include "page_recognition.h"

// A page made ready for reading: each step chosen from a measure of the page,
// and a page that needs none read as it came.

// The reach up and down that bridges the row of dots a weak pin leaves faint.
inline constexpr int kWeakPinReach = 7;

// The steps a page needs, from its measure.
struct PreparationPlan {
    bool evenLight = false; // flatten the paper's brightness before anything else
    bool paperOnly = false; // whiten what lies around the paper (a table in a photograph)
    bool cutOut = false;    // cut the print out of a photograph, leaving the table and the paper's edges
    bool turn = false;      // turn the print cut out straight, however unsure its skew
    int joinDots = 0;       // the reach up and down, in pixels, that joins a dot-matrix print's dots (0: none)
    float scale = 1;        // how much larger the page is read than it came
    bool noise = false;     // the page is noise, not print: it is not read at all
};

// Whether the paper's brightness is to be flattened: it varies over the page
// (uneven light, a shadow, stains) or the paper is toned.
bool needsEvenLight(const PageMeasure& measure);
// Whether the page is a photograph of paper on something darker: some of
// it is far darker than the paper, beyond what light falling off explains.
bool aroundThePaper(const PageMeasure& measure);
// Whether the page is noise rather than print: much of it dark, and nearly
// all of its dark shapes specks.
bool mostlySpecks(const PageMeasure& measure);
// Whether the marks are small enough to be a dot-matrix print's dots.
bool looksDotted(const PageMeasure& measure);
// The scale that brings the print to a height Tesseract reads well, for a
// page of width by height pixels.
float textScale(const PageMeasure& measure, int width, int height);

// How the page read came from the page given: cut out at left and top (a
// part cutWidth by cutHeight), turned by radians about that part's centre
// (as Leptonica turns pages), then made scale times as large.
struct PreparedPage {
    Pix* pix = nullptr; // the page itself when it needed no step
    float scale = 1;
    double radians = 0;
    int left = 0, top = 0, cutWidth = 0, cutHeight = 0;
    PreparationPlan plan; // the steps taken
    PageMeasure measure;  // of the page as it came, its marks as last measured
};

// The page made ready for reading; the caller destroys pix when it is not the page.
PreparedPage preparePage(const OcrLibrary& ocr, Pix* page);

// A point found on the page as prepared, given back where it stands on the
// page as it came.
PagePoint pointOnPageAsGiven(PagePoint point, const PreparedPage& prepared);
// A box found on the page as prepared, given back on the page as it came, of
// width by height pixels.
LineBox boxOnPageAsGiven(const LineBox& box, const PreparedPage& prepared, int width, int height);
