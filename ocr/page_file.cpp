#include "page_file.h"

#include "file_read.h"
#include "image_size.h"
#include "jpeg_page.h"
#include "library_messages.h"
#include "page_memory.h"
#include "page_image.h"
#include "pix_rows.h"
#include "png_page.h"
#include "tiff_pages.h"

namespace {

const l_uint8* data(const PageFile& file)
{
    return reinterpret_cast<const l_uint8*>(file.bytes.data());
}

bool isTiff(const std::string& bytes)
{
    return bytes.size() >= 4 && isTiffHeader(reinterpret_cast<const unsigned char*>(bytes.data()));
}

// Every page's header is read before any page is decoded: a page above the
// limit refuses the file, a damaged header is the page that cannot be read.
bool planTiff(PageFile& file, std::string& reason)
{
    const TiffPages tiff = readTiffPages(memoryBytes(file.bytes));
    for (const TiffPage& page : tiff.pages) {
        reason = pageTooLarge(page.size);
        if (!reason.empty())
            return false;
        file.tiffPages.push_back(page.directory);
        file.pixels.push_back(page.size.pixels());
    }
    file.pages = static_cast<int>(file.tiffPages.size());
    file.unreadPage = tiff.fault;
    if (file.pages > 0)
        return true;
    reason = tiff.fault;
    return false;
}

} // namespace

bool openPageFile(const std::string& path, PageFile& file, std::string& reason)
{
    if (!readWholeFile(path, file.bytes, reason))
        return false;
    // Named otherwise, a PDF is known by its first bytes: an image may hold
    // the same bytes further on.
    if (isPdfName(path) || file.bytes.rfind("%PDF-", 0) == 0) {
        file.pdf = openPdf(std::move(file.bytes), reason);
        file.bytes.clear();
        file.pages = file.pdf ? file.pdf->pages : 0;
        return file.pdf != nullptr;
    }
    if (isTiff(file.bytes))
        return planTiff(file, reason);
    // Refused from the header, before a huge page is decoded.
    ImageSize size;
    if (readImageSize(memoryBytes(file.bytes), size)) {
        reason = pageTooLarge(size);
        file.pixels.push_back(size.pixels());
    }
    file.pages = 1;
    return reason.empty();
}

namespace {

// Each page is found by where its header starts, without walking the pages
// before it. What Leptonica says of a page it cannot decode is kept.
Pix* readTiffPage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason)
{
    LibraryMessages messages;
    auto at = static_cast<std::size_t>(file.tiffPages[static_cast<std::size_t>(n)]);
    Pix* pix = ocr.pixReadMemFromMultipageTiff(data(file), file.bytes.size(), &at);
    if (!pix && !messages.text().empty())
        reason = "a damaged TIFF image (" + messages.text() + ")";
    return pix;
}

// A PDF page rendered at a resolution fit for recognition, straight into a
// page image.
Pix* renderPage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason, RenderedPage* kept)
{
    RenderedPage page;
    if (!renderPdfPage(*file.pdf, n, kPdfReadingDpi, page, reason))
        return nullptr;
    Pix* pix = ocr.pixCreate(page.width, page.height, 8);
    if (!pix)
        return nullptr;
    ocr.pixSetResolution(pix, static_cast<l_int32>(kPdfReadingDpi), static_cast<l_int32>(kPdfReadingDpi));
    l_uint32* data = ocr.pixGetData(pix);
    const l_int32 wpl = ocr.pixGetWpl(pix);
    for (l_int32 y = 0; y < page.height; ++y)
        packRow(page.gray.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width), false,
                page.width, data + static_cast<std::ptrdiff_t>(y) * wpl);
    if (kept)
        *kept = std::move(page);
    return pix;
}

// The times smaller a JPEG page is decoded, from its print measured on a
// small copy; 1 for every other page.
PageReduction chooseReduction(const OcrLibrary& ocr, const PageFile& file, int n)
{
    PageReduction reduction;
    if (file.pdf || !file.tiffPages.empty() || n != 0 || !isJpeg(file.bytes)
        || pagePixels(file, n) < kLeastReducedPixels || !readImageSize(memoryBytes(file.bytes), reduction.page))
        return reduction;
    std::string ignored; // a damaged file is refused when it is decoded for reading
    Pix* copy = readJpegPage(ocr, file.bytes, ignored, kMeasuringReduction, true);
    if (copy) {
        reduction.times = decodeReduction(ocr, copy);
        ocr.pixDestroy(&copy);
    }
    return reduction;
}

// PNG and JPEG are decoded by our own readers, which keep the libraries'
// messages off standard error; Leptonica reads the rest.
Pix* decodePage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason, RenderedPage* rendered,
                int reduction)
{
    if (file.pdf)
        return renderPage(ocr, file, n, reason, rendered);
    if (!file.tiffPages.empty())
        return readTiffPage(ocr, file, n, reason);
    if (n != 0)
        return nullptr;
    if (isPng(file.bytes))
        return readPngPage(ocr, file.bytes, reason);
    if (isJpeg(file.bytes)) {
        Pix* pix = readJpegPage(ocr, file.bytes, reason, reduction);
        if (pix || !reason.empty())
            return pix;
    }
    return ocr.pixReadMem(data(file), file.bytes.size());
}

// Our own readers decode a large page to gray; Leptonica's come in colour.
Pix* grayWhenLarge(const OcrLibrary& ocr, Pix* pix)
{
    l_int32 width = 0, height = 0;
    ocr.pixGetDimensions(pix, &width, &height, nullptr);
    if (ocr.pixGetDepth(pix) != 32 || !readInGray(static_cast<uint64_t>(width) * static_cast<uint64_t>(height)))
        return pix;
    Pix* gray = ocr.pixConvertTo8(pix, 0);
    if (!gray)
        return pix;
    ocr.pixDestroy(&pix);
    return gray;
}

} // namespace

uint64_t pagePixels(const PageFile& file, int n)
{
    const auto at = static_cast<std::size_t>(n);
    return at < file.pixels.size() ? file.pixels[at] : 0;
}

Pix* readPage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason, RenderedPage* rendered,
              PageReduction* reduction)
{
    const PageReduction chosen = reduction ? chooseReduction(ocr, file, n) : PageReduction{};
    if (reduction)
        *reduction = chosen;
    Pix* pix = decodePage(ocr, file, n, reason, rendered, chosen.times);
    if (!pix && reason.empty())
        reason = "not a page image that can be read";
    return pix ? grayWhenLarge(ocr, pix) : nullptr;
}
