#pragma once

// The plain C interface of moltara-pdf.so, the module that renders PDF pages
// with Poppler. It is opened at the first PDF file, so that the programs
// start without Poppler and without loading it (see pdf_pages.cpp).
extern "C" {

struct MoltaraPdf;

enum MoltaraPdfFault { kMoltaraPdfOpened = 0, kMoltaraPdfDamaged = 1, kMoltaraPdfLocked = 2 };

// A page rendered in 8-bit gray, owned by the module until released.
struct MoltaraPdfImage {
    const unsigned char* gray;
    int width;
    int height;
    int stride; // bytes from one row to the next
    void* owner;
};

struct MoltaraPdfFunctions {
    // The bytes must outlive the document. nullptr with the fault when it cannot be opened.
    MoltaraPdf* (*open)(const char* bytes, int size, int* fault);
    void (*close)(MoltaraPdf* pdf);
    int (*pageCount)(const MoltaraPdf* pdf);
    // The page as it is shown (its rotation applied), in points; 0 when there is no such page.
    int (*pageSize)(const MoltaraPdf* pdf, int page, double* width, double* height);
    // Renders page n (from 0) at dpi; 0 when it could not be rendered.
    int (*render)(const MoltaraPdf* pdf, int page, double dpi, MoltaraPdfImage* image);
    void (*release)(MoltaraPdfImage* image);
};

const MoltaraPdfFunctions* moltaraPdfFunctions(void);
}
