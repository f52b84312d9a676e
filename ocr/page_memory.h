#pragma once

#include "ocr_library.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// What pages cost in memory while they are read, and how many are read at
// once within a budget.

// A page above this is decoded to gray: its colour copies (decoded, smoothed,
// turned, Tesseract's own) would take some 500 MB. Just above an A4 page at
// 600 dpi.
inline constexpr uint64_t kColourPagePixels = 36'000'000;
inline bool readInGray(uint64_t pixels)
{
    return pixels > kColourPagePixels;
}

// The most a page of pixels holds while it is decoded, made ready and read,
// as measured; a page whose size is not known before it is decoded (a PDF's)
// counts as an A4 page at 300 dpi.
uint64_t pageReadingBytes(uint64_t pixels);

// What the pages read at once may hold together.
inline constexpr uint64_t kPageMemoryBudget = uint64_t{640} << 20;

// Workers wait here until the budget has room for their page; a page that
// needs more than the whole runs alone.
class PageBudget {
public:
    explicit PageBudget(uint64_t bytes)
        : left_(bytes)
        , whole_(bytes)
    {
    }
    // Waits for room; what was taken, to be given back.
    uint64_t take(uint64_t bytes);
    void giveBack(uint64_t bytes);

private:
    std::mutex lock_;
    std::condition_variable freed_;
    uint64_t left_;
    uint64_t whole_;
};

// The page smoothed over three pixels square (nullptr for a black and white
// page). A large page is smoothed in tiles: in one piece, Leptonica's sums
// take four bytes a pixel.
Pix* smoothedPage(const OcrLibrary& ocr, Pix* page);
