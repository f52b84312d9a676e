#pragma once

#include "ocr_library.h"

#include <string>

// The bytes of one page image file and how many pages it holds: every page
// of a multi-page TIFF, one page of any other image.
struct PageFile {
    std::string bytes;
    int pages = 0;
};

// False with a reason when the file cannot be read or is no image.
bool openPageFile(const OcrLibrary& ocr, const std::string& path, PageFile& file, std::string& reason);

// Page n (from 0) decoded, or nullptr with a reason; the caller destroys it.
Pix* readPage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason);
