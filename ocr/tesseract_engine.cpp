#include "tesseract_engine.h"

#include "windows_1252.h"

namespace {

bool cancelRequested(void* cancel, int)
{
    return static_cast<const std::atomic<bool>*>(cancel)->load();
}

// Pictures and rules hold no text lines.
bool holdsText(TessPolyBlockType type)
{
    return type != tesseract::PT_FLOWING_IMAGE && type != tesseract::PT_HEADING_IMAGE
        && type != tesseract::PT_PULLOUT_IMAGE && type != tesseract::PT_HORZ_LINE
        && type != tesseract::PT_VERT_LINE;
}

std::string lineText(const char* utf8)
{
    std::string_view text(utf8);
    while (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return windows1252FromUtf8(text);
}

} // namespace

TesseractEngine::~TesseractEngine()
{
    if (!api_)
        return;
    ocr_.end(api_);
    ocr_.destroy(api_);
}

bool TesseractEngine::start(std::string& reason)
{
    if (!api_)
        api_ = ocr_.create();
    if (!started_ && ocr_.init(api_, nullptr, "eng") != 0) {
        reason = "Tesseract has no English language data (tesseract-ocr-eng)";
        return false;
    }
    started_ = true;
    ocr_.setVariable(api_, "debug_file", "/dev/null");
    ocr_.setPageSegMode(api_, tesseract::PSM_SINGLE_BLOCK);
    return true;
}

void TesseractEngine::recognise(Pix* pix, const std::atomic<bool>* cancel, RecognisedPage& page)
{
    if (!start(page.reason))
        return;
    // Each page is read as by a fresh engine: nothing learnt from the one before.
    ocr_.clearAdaptation(api_);
    ocr_.setImage(api_, pix);
    ETEXT_DESC* monitor = nullptr;
    if (cancel) {
        monitor = ocr_.createMonitor();
        ocr_.setCancelFunc(monitor, &cancelRequested);
        ocr_.setCancelThis(monitor, const_cast<std::atomic<bool>*>(cancel));
    }
    const int status = ocr_.recognize(api_, monitor);
    if (monitor)
        ocr_.deleteMonitor(monitor);
    if (status != 0)
        page.reason = "Tesseract could not recognise the page";
    else
        readLines(page);
    ocr_.clear(api_);
}

void TesseractEngine::readLines(RecognisedPage& page)
{
    page.read = true;
    TessResultIterator* it = ocr_.getIterator(api_);
    if (!it)
        return;
    const TessPageIterator* layout = ocr_.pageIterator(it);
    do {
        if (!holdsText(ocr_.blockType(layout)))
            continue;
        char* text = ocr_.iteratorText(it, tesseract::RIL_TEXTLINE);
        if (!text)
            continue;
        RecognisedLine line{lineText(text), {}};
        ocr_.deleteText(text);
        int left = 0, top = 0, right = 0, bottom = 0;
        if (ocr_.boundingBox(layout, tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
            line.box = {left, top, right - left, bottom - top};
        page.lines.push_back(std::move(line));
    } while (ocr_.next(it, tesseract::RIL_TEXTLINE));
    ocr_.deleteIterator(it);
}
