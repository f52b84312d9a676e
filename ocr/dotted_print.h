#pragma once

#include "reading_policy.h"

#include <cstddef>

// How a dot-matrix print is read, once its dots are joined into strokes.

// The scale at which joined dots are read, for characters joinedHeight
// pixels high.
float dottedPrintScale(int joinedHeight);

// The only characters of a listing line: decimal and hex digits and the
// spaces between fields.
inline constexpr const char* kListingCharacters = "0123456789ABCDEF ";
inline constexpr const char* kLowerCaseListingCharacters = "0123456789abcdef ";

// The ways a line of joined dots is read again: near the size it is read
// at first, where the strokes stay whole, rather than enlarged.
inline constexpr ReadingAgain kDottedWaysAgain[] = {
    {1.0f, Smoothing::Smoothed, true},  {1.0f, Smoothing::AsScanned, true}, {1.25f, Smoothing::Smoothed, true},
    {0.8f, Smoothing::Smoothed, true},  {1.5f, Smoothing::Smoothed, true},  {1.25f, Smoothing::AsScanned, true},
    {0.8f, Smoothing::AsScanned, true}};

// A page of dotted print may take this many times the readings again of
// another page: each reading is of print at half its size, and fewer lines
// settle at their first way.
inline constexpr std::size_t kDottedReadingsAgainFactor = 2;
