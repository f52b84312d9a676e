#include "page_recognition.h"

#include "glyph_reading.h"
#include "listing_file.h"
#include "page_file.h"
#include "page_memory.h"
#include "page_region.h"
#include "tesseract_engine.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

// A page not (yet) read, with why; fileOpened when its file could be opened.
RecognisedPage pageNotRead(std::size_t file, int page, const std::string& reason, bool fileOpened)
{
    RecognisedPage unread;
    unread.file = static_cast<int>(file);
    unread.page = page;
    unread.reason = reason;
    unread.fileOpened = fileOpened;
    return unread;
}

// The pages still to read and where their results go; shared by the workers.
struct Work {
    const OcrLibrary& ocr;
    const RecognitionControl& control;
    std::vector<PageFile> files;
    std::vector<std::size_t> jobs; // indexes into pages
    std::vector<RecognisedPage> pages;
    std::atomic<std::size_t> next{0};
    std::mutex progressLock;
    int done = 0;
    PageBudget memory{kPageMemoryBudget};
    // Each page's dotted lines, read again together once every page is read.
    std::vector<std::vector<GlyphPageLine>> dotted;
};

bool cancelled(const RecognitionControl& control)
{
    return control.cancel && control.cancel->load();
}

void reportPage(Work& work)
{
    std::lock_guard<std::mutex> lock(work.progressLock);
    ++work.done;
    if (work.control.progress)
        work.control.progress(work.done, static_cast<int>(work.pages.size()));
}

// One engine per worker, so that the workers share nothing but the job counter.
void runWorker(Work& work)
{
    limitEngineThreads(work.ocr);
    TesseractEngine engine(work.ocr);
    for (;;) {
        const std::size_t k = work.next++;
        if (k >= work.jobs.size() || cancelled(work.control))
            return;
        RecognisedPage& page = work.pages[work.jobs[k]];
        const PageFile& file = work.files[static_cast<std::size_t>(page.file)];
        // As many pages at once as the memory allows, up to one a worker.
        const uint64_t held = work.memory.take(pageReadingBytes(pagePixels(file, page.page)));
        // A region is chosen on the page as it is, and read there.
        PageReduction reduction;
        Pix* pix = readPage(work.ocr, file, page.page, page.reason,
                            work.control.keepRendered ? &page.rendered : nullptr,
                            work.control.region ? nullptr : &reduction);
        if (pix && work.control.region) {
            recogniseRegion(work.ocr, engine, pix, *work.control.region, work.control.cancel,
                            work.control.secondsPerTenMegapixels, page);
            work.ocr.pixDestroy(&pix);
        } else if (pix) {
            engine.recognise(pix, work.control.cancel, work.control.secondsPerTenMegapixels, page);
            work.dotted[work.jobs[k]] = engine.takeDottedLines();
            work.ocr.pixDestroy(&pix);
            if (reduction.times > 1)
                enlargeOntoPage(page, reduction);
        }
        work.memory.giveBack(held);
        reportPage(work);
    }
}

// The pages of a file to read: those chosen, or every one. A chosen page
// the file does not have is the file's reason.
std::vector<int> pagesToRead(const RecognitionControl& control, std::size_t f, const PageFile& file,
                             std::string& reason)
{
    std::vector<int> pages;
    if (f < control.pages.size() && !control.pages[f].empty())
        pages = control.pages[f];
    else
        for (int n = 0; n < file.pages; ++n)
            pages.push_back(n);
    for (int n : pages) {
        if (n < 0 || n >= file.pages) {
            reason = "there is no page " + std::to_string(n + 1) + " (the file has " + std::to_string(file.pages)
                + (file.pages == 1 ? " page)" : " pages)");
            return {};
        }
    }
    return pages;
}

// Reads each file once to count its pages; a file that fails is one page with its reason,
// a page whose header is damaged one more page with its reason.
void planPages(Work& work, const std::vector<std::string>& paths)
{
    for (std::size_t f = 0; f < paths.size(); ++f) {
        PageFile file;
        std::string reason;
        bool opened = openPageFile(paths[f], file, reason);
        const bool chosen = f < work.control.pages.size() && !work.control.pages[f].empty();
        const std::vector<int> pages = opened ? pagesToRead(work.control, f, file, reason) : std::vector<int>();
        opened = opened && !pages.empty();
        if (!opened)
            work.pages.push_back(pageNotRead(f, 0, reason, false));
        for (int n : pages) {
            work.jobs.push_back(work.pages.size());
            work.pages.push_back(pageNotRead(f, n, reason, true));
        }
        if (opened && !chosen && !file.unreadPage.empty())
            work.pages.push_back(pageNotRead(f, file.pages, file.unreadPage, true));
        work.files.push_back(std::move(file));
    }
}

// Without the libraries every file fails, after its own reading fault if it has one.
Recognition withoutLibrary(const std::vector<std::string>& paths)
{
    Recognition result;
    for (std::size_t f = 0; f < paths.size(); ++f) {
        std::string bytes, reason;
        if (readWholeFile(paths[f], bytes, reason))
            reason = std::string("Tesseract is not installed (") + ocrLibraryNames() + ")";
        result.pages.push_back(pageNotRead(f, 0, reason, false));
    }
    return result;
}

} // namespace

Recognition recognisePages(const std::vector<std::string>& paths, const RecognitionControl& control)
{
    const OcrLibrary* ocr = ocrLibrary();
    if (!ocr)
        return withoutLibrary(paths);
    Work work{*ocr, control, {}, {}, {}, {0}, {}, 0, PageBudget{kPageMemoryBudget}, {}};
    planPages(work, paths);
    work.dotted.resize(work.pages.size());

    const std::size_t workers = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(control.workers, 1)), 1,
                                                        std::max<std::size_t>(work.jobs.size(), 1));
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back(runWorker, std::ref(work));
    runWorker(work);
    for (std::thread& thread : threads)
        thread.join();
    if (!cancelled(control))
        readDottedPagesTogether(work.dotted, work.pages);

    Recognition result;
    result.cancelled = cancelled(control);
    result.pages = std::move(work.pages);
    for (PageFile& file : work.files)
        result.files.push_back(std::move(file.bytes));
    return result;
}

bool isBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}
