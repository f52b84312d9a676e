/*
 * Recognises the text of an image file with Tesseract, calling it and Leptonica through pointers
 * looked up at run time. recognisePage reads the file, has Leptonica decode the bytes into a Pix
 * and passes that to recognise, which sets up a Tesseract instance for this one page. The Pix is
 * freed by recognisePage and the instance by recognise, on failure as well.
 */
#include "page_image.h"

#include "listing_file.h"

#include <leptonica/allheaders.h>
#include <tesseract/capi.h>

#include <dlfcn.h>

namespace {

// Tesseract and Leptonica are opened at the first page image, not with the
// program: loading them costs every run several milliseconds, and nearly
// every run reads text files only.
struct Ocr {
    // decltype does not evaluate its operand, so the types come from the headers without the
    // program having to link to the functions.
    decltype(&::setMsgSeverity) setMsgSeverity = nullptr;
    decltype(&::pixReadMem) pixReadMem = nullptr;
    decltype(&::pixDestroy) pixDestroy = nullptr;
    decltype(&::TessBaseAPICreate) create = nullptr;
    decltype(&::TessBaseAPIInit3) init = nullptr;
    decltype(&::TessBaseAPISetVariable) setVariable = nullptr;
    decltype(&::TessBaseAPISetPageSegMode) setPageSegMode = nullptr;
    decltype(&::TessBaseAPISetImage2) setImage = nullptr;
    decltype(&::TessBaseAPIGetUTF8Text) getText = nullptr;
    decltype(&::TessDeleteText) deleteText = nullptr;
    decltype(&::TessBaseAPIEnd) end = nullptr;
    decltype(&::TessBaseAPIDelete) destroy = nullptr;
};

template <typename Function>
void find(void* library, const char* name, Function& function, bool& complete)
{
    // A null handle must not reach dlsym, since glibc takes it as RTLD_DEFAULT and would search
    // the program's own libraries. Once complete is false it stays so through the later calls.
    function = library ? reinterpret_cast<Function>(::dlsym(library, name)) : nullptr;
    complete = complete && function;
}

Ocr openOcr(bool& complete)
{
    // The handles are never closed, because the pointers taken from them serve until the program
    // ends.
    void* lept = ::dlopen(MOLTARA_LEPT_SONAME, RTLD_NOW | RTLD_LOCAL);
    void* tess = ::dlopen(MOLTARA_TESSERACT_SONAME, RTLD_NOW | RTLD_LOCAL);
    Ocr ocr;
    complete = true;
    find(lept, "setMsgSeverity", ocr.setMsgSeverity, complete);
    find(lept, "pixReadMem", ocr.pixReadMem, complete);
    find(lept, "pixDestroy", ocr.pixDestroy, complete);
    find(tess, "TessBaseAPICreate", ocr.create, complete);
    find(tess, "TessBaseAPIInit3", ocr.init, complete);
    find(tess, "TessBaseAPISetVariable", ocr.setVariable, complete);
    find(tess, "TessBaseAPISetPageSegMode", ocr.setPageSegMode, complete);
    find(tess, "TessBaseAPISetImage2", ocr.setImage, complete);
    find(tess, "TessBaseAPIGetUTF8Text", ocr.getText, complete);
    find(tess, "TessDeleteText", ocr.deleteText, complete);
    find(tess, "TessBaseAPIEnd", ocr.end, complete);
    find(tess, "TessBaseAPIDelete", ocr.destroy, complete);
    return ocr;
}

// The libraries' functions, or nullptr when one is missing.
const Ocr* ocrFunctions()
{
    static bool complete = false;
    // Runs once, at the first call, and sets complete as it goes; a failure is remembered too, so
    // later pages do not try again.
    static const Ocr ocr = openOcr(complete);
    return complete ? &ocr : nullptr;
}

bool recognise(const Ocr& ocr, Pix* pix, std::string& text, std::string& reason)
{
    TessBaseAPI* api = ocr.create();
    if (ocr.init(api, nullptr, "eng") != 0) {
        ocr.destroy(api);
        reason = "Tesseract has no English language data (tesseract-ocr-eng)";
        return false;
    }
    ocr.setVariable(api, "debug_file", "/dev/null");
    ocr.setPageSegMode(api, tesseract::PSM_SINGLE_BLOCK);
    ocr.setImage(api, pix);
    char* recognised = ocr.getText(api);
    // The recognised text is an allocation of its own, so the instance can go before the text is
    // copied.
    ocr.end(api);
    ocr.destroy(api);
    if (!recognised) {
        reason = "Tesseract could not recognise the page";
        return false;
    }
    text = recognised;
    // Tesseract allocated the text, so its own function must free it.
    ocr.deleteText(recognised);
    return true;
}

} // namespace

bool recognisePage(const std::string& path, std::string& text, std::string& reason)
{
    std::string bytes;
    // Read before the libraries are opened, so a missing file is reported as such even where
    // Tesseract is not installed.
    if (!readWholeFile(path, bytes, reason))
        return false;
    const Ocr* ocr = ocrFunctions();
    if (!ocr) {
        reason = "Tesseract is not installed (" MOLTARA_TESSERACT_SONAME ", " MOLTARA_LEPT_SONAME ")";
        return false;
    }
    // Leptonica would print its own complaint about a file it cannot read.
    ocr->setMsgSeverity(L_SEVERITY_NONE);
    Pix* pix = ocr->pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size());
    if (!pix) {
        reason = "not a page image that can be read";
        return false;
    }
    const bool recognised = recognise(*ocr, pix, text, reason);
    ocr->pixDestroy(&pix);
    return recognised;
}
