#pragma once

#include "ocr_library.h"
#include "page_reduction.h"
#include "pdf_pages.h"

#include <cstdint>
#include <string>
#include <vector>

// The bytes of one page image file and its pages: every page of a TIFF or a
// PDF, one page of any other image.
struct PageFile {
    std::string bytes; // empty for a PDF, whose document holds them
    int pages = 0;
    // For a TIFF, where each page's header starts.
    std::vector<uint64_t> tiffPages;
    // Each page's pixels as its header gives them; empty when they are known
    // only once it is decoded (a PDF's).
    std::vector<uint64_t> pixels;
    // Why one page more, after these, cannot be read (a damaged or missing
    // page header); empty when there is none.
    std::string unreadPage;
    std::shared_ptr<PdfDocument> pdf; // for a PDF, its pages rendered when read
};

// False with a reason when the file cannot be read, is no image, or has a
// page above the pixel limit.
bool openPageFile(const std::string& path, PageFile& file, std::string& reason);

// Page n (from 0) decoded, or nullptr with a reason; the caller destroys it.
// A PDF page is rendered, and kept in rendered when one is given. A page
// above kColourPagePixels comes in gray.
// Page n's pixels from its header, 0 when not known before it is decoded.
uint64_t pagePixels(const PageFile& file, int n);

// When reduction is given, a JPEG page far larger than its print needs is
// decoded smaller, and reduction says how.
Pix* readPage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason, RenderedPage* rendered = nullptr,
              PageReduction* reduction = nullptr);
