/*
 * Opens Leptonica and Tesseract with dlopen and gathers their functions in one table, through
 * which callers reach them. The first call of ocrLibrary fills the table and silences Leptonica;
 * later calls hand out the same table, or nullptr again if a required function was not found. A
 * single flag, passed by reference through the lookups, records whether the table is whole. A
 * caller therefore gets the table from ocrLibrary first, checks it, and then passes it on, for
 * instance to limitEngineThreads.
 */
#include "ocr_library.h"

#include "library_messages.h"

#include <cstdlib>
#include <dlfcn.h>

namespace {

// Looks up one function and stores it as the type of the given pointer. The cast checks nothing,
// so the name must be that of the function whose type the pointer was declared with; a mismatched
// pair would compile and fail only when called.
template <typename Function>
void find(void* library, const char* name, Function& function, bool& complete)
{
    // A library that did not open is not asked: with glibc a null handle means the default search,
    // which could find a function of that name elsewhere in the process.
    function = library ? reinterpret_cast<Function>(::dlsym(library, name)) : nullptr;
    // The flag can only fall from true to false, so a later success does not hide an earlier miss.
    complete = complete && function;
}

// Neither handle is closed or kept, as the libraries must stay loaded for as long as the pointers
// in the table may be called.
OcrLibrary openLibrary(bool& complete)
{
    // With RTLD_NOW a library whose own symbols cannot be resolved fails here, as a null handle,
    // and not in the middle of a page. RTLD_LOCAL keeps its symbols out of the lookups of
    // libraries loaded later.
    void* lept = ::dlopen(MOLTARA_LEPT_SONAME, RTLD_NOW | RTLD_LOCAL);
    void* tess = ::dlopen(MOLTARA_TESSERACT_SONAME, RTLD_NOW | RTLD_LOCAL);
    OcrLibrary o;
    complete = true;
    // These two are needed just once, below, so they stay out of the table. Within decltype the
    // functions are named but not used, which asks nothing of the linker.
    decltype(&::setMsgSeverity) setMsgSeverity = nullptr;
    decltype(&::leptSetStderrHandler) setStderrHandler = nullptr;
    find(lept, "setMsgSeverity", setMsgSeverity, complete);
    find(lept, "leptSetStderrHandler", setStderrHandler, complete);
    find(lept, "pixReadMem", o.pixReadMem, complete);
    find(lept, "pixReadMemFromMultipageTiff", o.pixReadMemFromMultipageTiff, complete);
    find(lept, "pixCreate", o.pixCreate, complete);
    find(lept, "pixGetData", o.pixGetData, complete);
    find(lept, "pixGetWpl", o.pixGetWpl, complete);
    find(lept, "pixSetResolution", o.pixSetResolution, complete);
    find(lept, "pixDestroy", o.pixDestroy, complete);
    find(lept, "pixClipRectangle", o.pixClipRectangle, complete);
    find(lept, "pixAddBlackOrWhiteBorder", o.pixAddBlackOrWhiteBorder, complete);
    find(lept, "pixScale", o.pixScale, complete);
    find(lept, "pixBlockconv", o.pixBlockconv, complete);
    find(lept, "pixBlockconvTiled", o.pixBlockconvTiled, complete);
    find(lept, "pixDeskewGeneral", o.pixDeskewGeneral, complete);
    find(lept, "pixGetDimensions", o.pixGetDimensions, complete);
    find(lept, "boxCreate", o.boxCreate, complete);
    find(lept, "boxDestroy", o.boxDestroy, complete);
    // These names belong to Tesseract's C interface, so dlsym finds them as they are written; C++
    // methods would have to be looked up by their mangled names.
    find(tess, "TessBaseAPICreate", o.create, complete);
    find(tess, "TessBaseAPIInit3", o.init, complete);
    find(tess, "TessBaseAPISetVariable", o.setVariable, complete);
    find(tess, "TessBaseAPISetPageSegMode", o.setPageSegMode, complete);
    find(tess, "TessBaseAPISetImage2", o.setImage, complete);
    find(tess, "TessBaseAPISetRectangle", o.setRectangle, complete);
    find(tess, "TessBaseAPIRecognize", o.recognize, complete);
    find(tess, "TessBaseAPIGetIterator", o.getIterator, complete);
    find(tess, "TessBaseAPIClear", o.clear, complete);
    find(tess, "TessBaseAPIClearAdaptiveClassifier", o.clearAdaptation, complete);
    find(tess, "TessBaseAPIEnd", o.end, complete);
    find(tess, "TessBaseAPIDelete", o.destroy, complete);
    find(tess, "TessResultIteratorGetPageIterator", o.pageIterator, complete);
    find(tess, "TessResultIteratorGetUTF8Text", o.iteratorText, complete);
    find(tess, "TessResultIteratorNext", o.next, complete);
    find(tess, "TessResultIteratorDelete", o.deleteIterator, complete);
    find(tess, "TessResultIteratorCopy", o.copyIterator, complete);
    find(tess, "TessResultIteratorConfidence", o.confidence, complete);
    find(tess, "TessResultIteratorGetChoiceIterator", o.choices, complete);
    find(tess, "TessChoiceIteratorNext", o.nextChoice, complete);
    find(tess, "TessChoiceIteratorGetUTF8Text", o.choiceText, complete);
    find(tess, "TessChoiceIteratorConfidence", o.choiceConfidence, complete);
    find(tess, "TessChoiceIteratorDelete", o.deleteChoices, complete);
    find(tess, "TessPageIteratorIsAtFinalElement", o.isAtFinalElement, complete);
    find(tess, "TessBaseAPIGetUTF8Text", o.getText, complete);
    find(tess, "TessPageIteratorBoundingBox", o.boundingBox, complete);
    find(tess, "TessPageIteratorBlockType", o.blockType, complete);
    find(tess, "TessDeleteText", o.deleteText, complete);
    find(tess, "TessMonitorCreate", o.createMonitor, complete);
    find(tess, "TessMonitorSetCancelFunc", o.setCancelFunc, complete);
    find(tess, "TessMonitorSetCancelThis", o.setCancelThis, complete);
    find(tess, "TessMonitorDelete", o.deleteMonitor, complete);
    // For the page preparation.
    find(lept, "pixGetDepth", o.pixGetDepth, complete);
    // These count towards completeness like the rest: without one of them no table is given out,
    // even for a page that would need no preparation.
    find(lept, "pixConvertTo8", o.pixConvertTo8, complete);
    find(lept, "pixBackgroundNorm", o.pixBackgroundNorm, complete);
    find(lept, "pixThresholdToBinary", o.pixThresholdToBinary, complete);
    find(lept, "pixConnCompBB", o.pixConnCompBB, complete);
    find(lept, "boxaGetCount", o.boxaGetCount, complete);
    find(lept, "boxaGetBoxGeometry", o.boxaGetBoxGeometry, complete);
    find(lept, "boxaDestroy", o.boxaDestroy, complete);
    find(lept, "pixOpenGray", o.pixOpenGray, complete);
    find(lept, "pixInvert", o.pixInvert, complete);
    find(lept, "pixCountPixels", o.pixCountPixels, complete);
    find(lept, "pixFindSkewSweepAndSearch", o.pixFindSkewSweepAndSearch, complete);
    find(lept, "pixRotate", o.pixRotate, complete);
    find(lept, "pixCloseBrick", o.pixCloseBrick, complete);
    find(lept, "pixErodeBrick", o.pixErodeBrick, complete);
    find(lept, "pixSeedfillBinary", o.pixSeedfillBinary, complete);
    find(lept, "pixSetPixel", o.pixSetPixel, complete);
    find(lept, "pixExpandBinaryReplicate", o.pixExpandBinaryReplicate, complete);
    find(lept, "pixSetMasked", o.pixSetMasked, complete);
    // Looked up without find, as a Tesseract built without OpenMP is still complete. Searching
    // from Tesseract's handle also covers the libraries it depends on, where the OpenMP runtime
    // is. A variable that is set but empty counts as the user's choice too.
    if (!std::getenv("OMP_THREAD_LIMIT") && !std::getenv("OMP_NUM_THREADS"))
        o.setMaxActiveLevels = reinterpret_cast<void (*)(int)>(::dlsym(tess, "omp_set_max_active_levels"));
    // Leptonica would print its own complaint about a file it cannot read.
    // Set once here, before any page is read, never while one is.
    if (complete) {
        // Both pointers are called here, so this has to wait until complete has shown that neither
        // is null.
        setMsgSeverity(L_SEVERITY_NONE);
        setStderrHandler(keepLibraryMessage);
    }
    return o;
}

} // namespace

// Tesseract and Leptonica are opened at the first page image, not with the
// program: loading them costs every run several milliseconds, and nearly
// every run reads text files only.
const OcrLibrary* ocrLibrary()
{
    // Declared before the table because openLibrary writes to it while the table is initialised.
    // C++ runs that initialisation once and makes other threads wait for it, so both are only read
    // afterwards. A failure lasts as well: a library installed while the program runs is not
    // noticed.
    static bool complete = false;
    static const OcrLibrary library = openLibrary(complete);
    return complete ? &library : nullptr;
}

// Without the OpenMP function this does nothing and the engine keeps its own threads.
void limitEngineThreads(const OcrLibrary& ocr)
{
    // No parallel region is active beyond level 0: each runs on one thread.
    if (ocr.setMaxActiveLevels)
        ocr.setMaxActiveLevels(0);
}

const char* ocrLibraryNames()
{
    // Adjacent literals are joined at compile time, so the caller has nothing to free. Both names
    // are given, whichever library failed.
    return MOLTARA_TESSERACT_SONAME ", " MOLTARA_LEPT_SONAME;
}
