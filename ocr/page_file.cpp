#include "page_file.h"

#include "file_read.h"
#include "image_size.h"
#include "jpeg_page.h"
#include "library_messages.h"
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
    if (isTiff(file.bytes))
        return planTiff(file, reason);
    // Refused from the header, before a huge page is decoded.
    ImageSize size;
    if (readImageSize(memoryBytes(file.bytes), size))
        reason = pageTooLarge(size);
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

// PNG and JPEG are decoded by our own readers, which keep the libraries'
// messages off standard error; Leptonica reads the rest.
Pix* decodePage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason)
{
    if (!file.tiffPages.empty())
        return readTiffPage(ocr, file, n, reason);
    if (n != 0)
        return nullptr;
    if (isPng(file.bytes))
        return readPngPage(ocr, file.bytes, reason);
    if (isJpeg(file.bytes)) {
        Pix* pix = readJpegPage(ocr, file.bytes, reason);
        if (pix || !reason.empty())
            return pix;
    }
    return ocr.pixReadMem(data(file), file.bytes.size());
}

} // namespace

Pix* readPage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason)
{
    Pix* pix = decodePage(ocr, file, n, reason);
    if (!pix && reason.empty())
        reason = "not a page image that can be read";
    return pix;
}
