#pragma once

#include "recognition_controller.h"

#include <string>
#include <vector>

// The message shown when page images cannot be read for want of Tesseract.
extern const char* const kNoTesseractMessage;

// Open Text's dialog filter: listings, page images and PDF files together
// first, so a scanned page shows without choosing a filter.
std::string openDialogFilter();

// Recognises the page images with the ocr library, one engine per processor,
// and loads each page's picture for the page pane. Runs on a worker thread.
// tesseractInstalled is false only to try the window without Tesseract.
// Of each path only the pages chosen are read (all when none are): a PDF's
// pages are rendered, and shown as they were rendered. Of a region, only its
// lines and other text are given, on the whole page.
PagesRead readPageImages(const RecognitionRequest& request, const std::atomic<bool>& cancelled,
                         const RecognitionProgress& progress, bool tesseractInstalled = true);
