#pragma once

#include "bytes_at.h"
#include "image_size.h"

#include <string>
#include <vector>

// One page of a TIFF: where its header (directory) starts, and its size.
struct TiffPage {
    uint64_t directory = 0;
    ImageSize size;
};

struct TiffPages {
    std::vector<TiffPage> pages;
    // Why the page after the last one listed cannot be read; empty when the
    // chain of pages ended where the file says.
    std::string fault;
};

// True when the first four bytes are a TIFF's or a BigTIFF's.
bool isTiffHeader(const unsigned char* first4);

// Every page of a TIFF or BigTIFF, from one walk of its chain of page
// headers: linear in the pages, each header read once.
TiffPages readTiffPages(const BytesAt& file);
