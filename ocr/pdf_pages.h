#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct MoltaraPdf;

// Pages of PDF files rendered to gray images with Poppler, through the
// module moltara-pdf.so, opened at the first PDF file. Only the pages asked
// for are rendered; any text in the file is never read.

// Recognition renders pages at this resolution.
inline constexpr double kPdfReadingDpi = 300;

// A page as rendered: 8-bit gray, row after row.
struct RenderedPage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> gray;
};

// An open PDF file. One document is rendered one page at a time: Poppler's
// document is not safe to share between threads, so calls take its lock.
struct PdfDocument {
    std::string bytes; // Poppler reads them where they are
    MoltaraPdf* handle = nullptr;
    int pages = 0;
    std::mutex lock;
    ~PdfDocument();
};

// True when the bytes begin as a PDF file does (the header may follow some
// bytes of other data).
bool looksLikePdf(std::string_view bytes);

// The file's bytes opened as a PDF, or nullptr with a reason: not a PDF,
// damaged, encrypted, without pages, or Poppler missing.
std::shared_ptr<PdfDocument> openPdf(std::string bytes, std::string& reason);

// Page n (from 0) rendered at dpi; false with a reason when it is too large
// to render (above the page pixel limit) or cannot be rendered.
bool renderPdfPage(PdfDocument& pdf, int n, double dpi, RenderedPage& page, std::string& reason);

// Page n rendered to fit a box of side pixels, for a small picture of it.
bool renderPdfPreview(PdfDocument& pdf, int n, int side, RenderedPage& page);
