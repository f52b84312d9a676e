#include "page_image.h"

#include "listing_file.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <memory>

namespace {

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};

} // namespace

bool recognisePage(const std::string& path, std::string& text, std::string& reason)
{
    std::string bytes;
    if (!readWholeFile(path, bytes, reason))
        return false;
    // Leptonica would print its own complaint about a file it cannot read.
    setMsgSeverity(L_SEVERITY_NONE);
    std::unique_ptr<Pix, PixDeleter> pix(
        pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size()));
    if (!pix) {
        reason = "not a page image that can be read";
        return false;
    }
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, "eng") != 0) {
        reason = "Tesseract has no English language data (tesseract-ocr-eng)";
        return false;
    }
    api.SetVariable("debug_file", "/dev/null");
    api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    api.SetImage(pix.get());
    const std::unique_ptr<char[]> recognised(api.GetUTF8Text());
    api.End();
    if (!recognised) {
        reason = "Tesseract could not recognise the page";
        return false;
    }
    text = recognised.get();
    return true;
}
