#include "fuzz_check.h"
#include "jpeg_page.h"
#include "png_page.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Our PNG and JPEG readers over any bytes: a page or a reason, never both,
// never neither for PNG, and no crash or leak on a damaged file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const OcrLibrary* ocr = ocrLibrary();
    FUZZ_CHECK(ocr != nullptr);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string reason;
    Pix* pix = nullptr;
    if (isPng(bytes)) {
        pix = readPngPage(*ocr, bytes, reason);
        FUZZ_CHECK(pix != nullptr || !reason.empty());
    } else if (isJpeg(bytes)) {
        pix = readJpegPage(*ocr, bytes, reason);
    } else {
        return 0;
    }
    FUZZ_CHECK(pix == nullptr || reason.empty());
    if (pix) {
        ocr->pixDestroy(&pix);
    }
    return 0;
}
