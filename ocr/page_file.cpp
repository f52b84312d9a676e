#include "page_file.h"

#include "file_read.h"
#include "image_size.h"
#include "jpeg_page.h"
#include "png_page.h"

namespace {

const l_uint8* data(const PageFile& file)
{
    return reinterpret_cast<const l_uint8*>(file.bytes.data());
}

bool isTiff(const OcrLibrary& ocr, const PageFile& file)
{
    // The format is told by the first twelve bytes.
    l_int32 format = 0;
    return file.bytes.size() >= 12 && ocr.findFileFormatBuffer(data(file), &format) == 0 && L_FORMAT_IS_TIFF(format);
}

int tiffPages(const OcrLibrary& ocr, const PageFile& file)
{
    constexpr int kMostPages = 10000;
    int n = 0;
    l_int32 w, h, bps, spp, res, cmap, format;
    while (n < kMostPages
           && ocr.readHeaderMemTiff(data(file), file.bytes.size(), n, &w, &h, &bps, &spp, &res, &cmap, &format) == 0)
        ++n;
    return n;
}

} // namespace

bool openPageFile(const OcrLibrary& ocr, const std::string& path, PageFile& file, std::string& reason)
{
    // Refused from the header, before a huge page is decoded.
    reason = pageTooLarge(path);
    if (!reason.empty() || !readWholeFile(path, file.bytes, reason))
        return false;
    file.pages = isTiff(ocr, file) ? tiffPages(ocr, file) : 1;
    if (file.pages > 0)
        return true;
    reason = "not a page image that can be read";
    return false;
}

namespace {

// PNG and JPEG are decoded by our own readers, which keep the libraries'
// messages off standard error; Leptonica reads the rest.
Pix* decodePage(const OcrLibrary& ocr, const PageFile& file, int n, std::string& reason)
{
    if (isTiff(ocr, file))
        return ocr.pixReadMemTiff(data(file), file.bytes.size(), n);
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
