#pragma once

#include <leptonica/allheaders.h>
#include <tesseract/capi.h>

// The functions of Tesseract and Leptonica that recognition uses, looked up
// in the libraries when the first page is read.
struct OcrLibrary {
    decltype(&::pixReadMem) pixReadMem = nullptr;
    decltype(&::pixReadMemFromMultipageTiff) pixReadMemFromMultipageTiff = nullptr;
    decltype(&::pixCreate) pixCreate = nullptr;
    decltype(&::pixGetData) pixGetData = nullptr;
    decltype(&::pixGetWpl) pixGetWpl = nullptr;
    decltype(&::pixSetResolution) pixSetResolution = nullptr;
    decltype(&::pixDestroy) pixDestroy = nullptr;
    decltype(&::pixClipRectangle) pixClipRectangle = nullptr;
    decltype(&::pixAddBlackOrWhiteBorder) pixAddBlackOrWhiteBorder = nullptr;
    decltype(&::pixScale) pixScale = nullptr;
    decltype(&::pixBlockconv) pixBlockconv = nullptr;
    decltype(&::pixBlockconvTiled) pixBlockconvTiled = nullptr;
    decltype(&::pixDeskewGeneral) pixDeskewGeneral = nullptr;
    decltype(&::pixGetDimensions) pixGetDimensions = nullptr;
    decltype(&::boxCreate) boxCreate = nullptr;
    decltype(&::boxDestroy) boxDestroy = nullptr;
    decltype(&::TessBaseAPICreate) create = nullptr;
    decltype(&::TessBaseAPIInit3) init = nullptr;
    decltype(&::TessBaseAPISetVariable) setVariable = nullptr;
    decltype(&::TessBaseAPISetPageSegMode) setPageSegMode = nullptr;
    decltype(&::TessBaseAPISetImage2) setImage = nullptr;
    decltype(&::TessBaseAPISetRectangle) setRectangle = nullptr;
    decltype(&::TessBaseAPIRecognize) recognize = nullptr;
    decltype(&::TessBaseAPIGetIterator) getIterator = nullptr;
    decltype(&::TessBaseAPIClear) clear = nullptr;
    decltype(&::TessBaseAPIClearAdaptiveClassifier) clearAdaptation = nullptr;
    decltype(&::TessBaseAPIEnd) end = nullptr;
    decltype(&::TessBaseAPIDelete) destroy = nullptr;
    decltype(&::TessResultIteratorGetPageIterator) pageIterator = nullptr;
    decltype(&::TessResultIteratorGetUTF8Text) iteratorText = nullptr;
    decltype(&::TessResultIteratorNext) next = nullptr;
    decltype(&::TessResultIteratorDelete) deleteIterator = nullptr;
    decltype(&::TessResultIteratorCopy) copyIterator = nullptr;
    decltype(&::TessResultIteratorConfidence) confidence = nullptr;
    decltype(&::TessResultIteratorGetChoiceIterator) choices = nullptr;
    decltype(&::TessChoiceIteratorNext) nextChoice = nullptr;
    decltype(&::TessChoiceIteratorGetUTF8Text) choiceText = nullptr;
    decltype(&::TessChoiceIteratorConfidence) choiceConfidence = nullptr;
    decltype(&::TessChoiceIteratorDelete) deleteChoices = nullptr;
    decltype(&::TessPageIteratorIsAtFinalElement) isAtFinalElement = nullptr;
    decltype(&::TessBaseAPIGetUTF8Text) getText = nullptr;
    decltype(&::TessPageIteratorBoundingBox) boundingBox = nullptr;
    decltype(&::TessPageIteratorBlockType) blockType = nullptr;
    decltype(&::TessDeleteText) deleteText = nullptr;
    decltype(&::TessMonitorCreate) createMonitor = nullptr;
    decltype(&::TessMonitorSetCancelFunc) setCancelFunc = nullptr;
    decltype(&::TessMonitorSetCancelThis) setCancelThis = nullptr;
    decltype(&::TessMonitorDelete) deleteMonitor = nullptr;
    // For the page preparation.
    decltype(&::pixGetDepth) pixGetDepth = nullptr;
    decltype(&::pixConvertTo8) pixConvertTo8 = nullptr;
    decltype(&::pixBackgroundNorm) pixBackgroundNorm = nullptr;
    decltype(&::pixThresholdToBinary) pixThresholdToBinary = nullptr;
    decltype(&::pixConnCompBB) pixConnCompBB = nullptr;
    decltype(&::boxaGetCount) boxaGetCount = nullptr;
    decltype(&::boxaGetBoxGeometry) boxaGetBoxGeometry = nullptr;
    decltype(&::boxaDestroy) boxaDestroy = nullptr;
    decltype(&::pixOpenGray) pixOpenGray = nullptr;
    decltype(&::pixInvert) pixInvert = nullptr;
    decltype(&::pixCountPixels) pixCountPixels = nullptr;
    decltype(&::pixFindSkewSweepAndSearch) pixFindSkewSweepAndSearch = nullptr;
    decltype(&::pixRotate) pixRotate = nullptr;
    decltype(&::pixCloseBrick) pixCloseBrick = nullptr;
    decltype(&::pixErodeBrick) pixErodeBrick = nullptr;
    decltype(&::pixSeedfillBinary) pixSeedfillBinary = nullptr;
    decltype(&::pixSetPixel) pixSetPixel = nullptr;
    decltype(&::pixExpandBinaryReplicate) pixExpandBinaryReplicate = nullptr;
    decltype(&::pixSetMasked) pixSetMasked = nullptr;
    // OpenMP's, when Tesseract was built with it; nullptr when not or when
    // the user chose Tesseract's threads (OMP_THREAD_LIMIT, OMP_NUM_THREADS).
    void (*setMaxActiveLevels)(int) = nullptr;
};

// The libraries' functions, or nullptr when one is missing. Opened once,
// safely from any thread; Leptonica's own messages are silenced then, or go
// to LibraryMessages where it prints them regardless.
const OcrLibrary* ocrLibrary();

// Runs the calling thread's engine on that thread alone. Tesseract's own
// threads (up to four an engine) wait for work by spinning: on listing pages
// they cost more processor time than they save, and beside other engines
// they only contend. Set per thread, as OpenMP keeps it per thread; an
// environment variable cannot do it, as the window loads OpenMP with Qt,
// before main could set one.
void limitEngineThreads(const OcrLibrary& ocr);

// Names the missing libraries for a message.
const char* ocrLibraryNames();
