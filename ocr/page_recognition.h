#pragma once

#include "line_box.h"
#include "pdf_pages.h"
#include "reading_agreement.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Page images recognised by Tesseract, line by line. Safe to call from any
// thread: each call (and each of its workers) runs its own engine, and
// nothing process-wide is changed while it runs. Each engine runs on its
// worker's thread alone, unless the user set OMP_THREAD_LIMIT or
// OMP_NUM_THREADS.


// A recognised line of blanks is no listing line: it is left out.
bool isBlankLine(std::string_view line);

struct RecognisedLine {
    std::string text; // Windows-1252, without a line break
    // Upright, around the corners.
    LineBox box;
    // The reading is not sure: a character was read with little confidence
    // or a rival of another value came close, and a second reading of the
    // line (enlarged, hex digits only) gave other values.
    bool doubtful = false;
    // The line's second reading, for every line whose reading was in doubt
    // or that fails its checksum.
    std::optional<SecondReading> second;
    // Text that makes no listing line stands after the checksum: the line
    // keeps it, and is not to pass as it stands.
    bool textAfterChecksum = false;
    LineCorners corners; // of the box read, as it stands on the page (turned where the page was)
};

struct RecognisedPage {
    int file = 0; // index into the paths given
    int page = 0; // counted from 0 within its file
    bool read = false;
    std::string reason; // why the page could not be read or recognised
    // The listing's lines: column after column, each top to bottom.
    std::vector<RecognisedLine> lines;
    // False when the file itself could not be read: not one page of it was tried.
    bool fileOpened = false;
    // The page's other lines (headings, prose, captions, a BASIC loader),
    // left out of the listing.
    std::vector<LineBox> otherText;
    std::vector<LineCorners> otherCorners; // one for each of otherText, as for a line
    // A PDF page as it was rendered for recognition, when RecognitionControl::keepRendered.
    RenderedPage rendered;
};

struct RecognitionControl {
    int workers = 1; // pages recognised at once, each by its own engine
    // Set from another thread to stop: pages not yet done are left unread.
    const std::atomic<bool>* cancel = nullptr;
    // After each page: pages done and pages in all; called from the worker
    // that finished it, one call at a time.
    std::function<void(int done, int total)> progress;
    // For each path, the pages to read, counted from 0, in the order given;
    // every page for a path without an entry or with an empty one. A page
    // the file does not have refuses the file before any page of it is read.
    std::vector<std::vector<int>> pages;
    // PDF pages are kept as they were rendered, to be shown.
    bool keepRendered = false;
    // How long one page may take, in seconds for each ten megapixels begun
    // (an A4 page scanned at 300 dpi is one such): a page of noise or of
    // specks Tesseract takes for text is stopped and named, not read for
    // minutes.
    int secondsPerTenMegapixels = 30;
    // Only this part of each page is read (in the page's pixels), as a page
    // of its own; its boxes are given on the whole page.
    std::optional<LineBox> region;
};

struct Recognition {
    std::vector<RecognisedPage> pages; // file by file, page by page
    bool cancelled = false;
    // Each file's bytes as they were read, so that what is shown of a page
    // is what was recognised (empty for a file that could not be read, and
    // for a PDF, whose pages are kept as rendered instead).
    std::vector<std::string> files;
};

// Every page of the files (all pages of a multi-page TIFF or a PDF, in order),
// or those chosen in control.pages. A file that cannot be read gives one
// unread page with the reason. Only the pages read are decoded or rendered,
// each as a worker comes to it.
Recognition recognisePages(const std::vector<std::string>& paths, const RecognitionControl& control = {});
