/*
 * Charges each page bytes by its pixel count and makes workers wait on one shared count until
 * theirs fit; the limit that picks the gray rate also picks tiled smoothing.
 */
#include "page_memory.h"

#include <algorithm>

namespace {

// Peak resident memory of one worker reading one page, over its pixels
// (moltara-check -j 1 on generated pages, less the program's own).
constexpr uint64_t kColourBytesPerPixel = 14;
constexpr uint64_t kGrayBytesPerPixel = 5;
constexpr uint64_t kA4At300Dpi = uint64_t{2480} * 3508;

} // namespace

uint64_t pageReadingBytes(uint64_t pixels)
{
    if (pixels == 0)
        pixels = kA4At300Dpi;
    // An A4 page at 300 dpi counts 8,699,840 * 14, about 122 MB, so five fit the 640 MiB budget at
    // once.
    return pixels * (readInGray(pixels) ? kGrayBytesPerPixel : kColourBytesPerPixel);
}

uint64_t PageBudget::take(uint64_t bytes)
{
    // Without this cap a page larger than the budget would wait forever; give back the returned
    // amount, not the one asked for.
    const uint64_t taken = std::min(bytes, whole_);
    std::unique_lock<std::mutex> hold(lock_);
    freed_.wait(hold, [&] { return left_ >= taken; });
    left_ -= taken;
    return taken;
}

void PageBudget::giveBack(uint64_t bytes)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        left_ += bytes;
    }
    // Waiters need different amounts, so waking just one could pick a page that still does not
    // fit.
    freed_.notify_all();
}

Pix* smoothedPage(const OcrLibrary& ocr, Pix* page)
{
    l_int32 width = 0, height = 0;
    ocr.pixGetDimensions(page, &width, &height, nullptr);
    if (!readInGray(static_cast<uint64_t>(width) * static_cast<uint64_t>(height)))
        return ocr.pixBlockconv(page, 1, 1);
    constexpr l_int32 kTile = 1024;
    // The added one keeps a side under 1024 at one tile; 5000 by 8000 pixels gives 5 by 8.
    return ocr.pixBlockconvTiled(page, 1, 1, width / kTile + 1, height / kTile + 1);
}
