#pragma once

#include "reading_policy.h"

#include <cstddef>

// How a dot-matrix print is read, once its dots are joined into strokes.

// The scale at which joined dots are read, for characters joinedHeight
// pixels high.
float dottedPrintScale(int joinedHeight);

// The ways a line of joined dots is read again: from 0.6 to twice the size
// it is read at first, smoothed or not, in the order of the lines each way
// read right on dotted pages. The same misreadings come back in many of
// them, so it takes two with the same values to settle a line.
inline constexpr ReadingAgain kDottedWaysAgain[] = {
    {0.9f, Smoothing::Smoothed, true},      {1.0f, Smoothing::Smoothed, true},
    {0.8f, Smoothing::AsScanned, true},     {0.9f, Smoothing::AsScanned, true},
    {1.5f, Smoothing::Smoothed, true},      {1.1f, Smoothing::SmoothedAgain, true},
    {1.1f, Smoothing::Smoothed, true},      {0.8f, Smoothing::Smoothed, true},
    {1.25f, Smoothing::Smoothed, true},     {1.25f, Smoothing::SmoothedAgain, true},
    {0.7f, Smoothing::AsScanned, true},     {0.7f, Smoothing::Smoothed, true},
    {0.6f, Smoothing::AsScanned, true},     {2.0f, Smoothing::Smoothed, true},
    {1.0f, Smoothing::SmoothedAgain, true}, {0.6f, Smoothing::Smoothed, true},
    {0.9f, Smoothing::SmoothedAgain, true}, {1.5f, Smoothing::SmoothedAgain, true},
    {0.8f, Smoothing::SmoothedAgain, true}, {0.6f, Smoothing::SmoothedAgain, true},
    {2.0f, Smoothing::AsScanned, true},     {2.0f, Smoothing::SmoothedAgain, true},
    {1.0f, Smoothing::AsScanned, true},     {1.5f, Smoothing::AsScanned, true},
    {1.1f, Smoothing::AsScanned, true},     {0.7f, Smoothing::SmoothedAgain, true},
    {1.25f, Smoothing::AsScanned, true},
};

// A page of dotted print may take this many times the readings again of
// another page: each of its listing lines is read again, and settles only
// when two readings agree; each reading is of print at half its size.
// Twelve readings a line in all.
inline constexpr std::size_t kDottedReadingsAgainFactor = 4;
