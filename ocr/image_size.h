#pragma once

#include "bytes_at.h"

#include <cstdint>
#include <string>

// A page image's size from its header, before anything is decoded: PNG,
// JPEG, TIFF and BigTIFF (every page) and PNM. For a TIFF the largest page
// counts.
struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t pixels() const { return uint64_t{width} * height; }
};

// False when the header is not one of those or cannot be read; the decoder
// then judges the file itself.
bool readImageSize(const std::string& path, ImageSize& size);
bool readImageSize(const BytesAt& file, ImageSize& size);

// Far above a 600 dpi A4 page (some 35 megapixels).
inline constexpr uint64_t kMaxPagePixels = 100'000'000;

// The refusal for a page image above kMaxPagePixels, or empty.
std::string pageTooLarge(const std::string& path);
std::string pageTooLarge(const ImageSize& size);
