#include "tesseract_engine.h"

#include "page_preparation.h"
#include "page_skew.h"
#include "reading_policy.h"
#include "windows_1252.h"

#include <algorithm>
#include <cmath>
#include <mutex>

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

// Tesseract keeps some of its settings process-wide (debug_file among them),
// and setting up an engine writes them: engines on other workers are set up
// one at a time, and debug_file is set once, before any engine reads it.
static std::mutex engineSetUp;
static std::once_flag debugFileSet;

bool TesseractEngine::start(std::string& reason)
{
    if (!started_) {
        const std::lock_guard<std::mutex> lock(engineSetUp);
        if (!api_)
            api_ = ocr_.create();
        if (ocr_.init(api_, nullptr, "eng") != 0) {
            reason = "Tesseract has no English language data (tesseract-ocr-eng)";
            return false;
        }
        started_ = true;
        std::call_once(debugFileSet, [this] { ocr_.setVariable(api_, "debug_file", "/dev/null"); });
    }
    ocr_.setPageSegMode(api_, tesseract::PSM_SINGLE_BLOCK);
    // The rivals of each character, for the doubt about a reading; the
    // reading itself stays the same.
    ocr_.setVariable(api_, "lstm_choice_mode", "2");
    return true;
}

// A page scanned askew is read straightened: Tesseract misreads slanting
// lines of digits. Its line boxes are given back on the page as scanned.
void TesseractEngine::recognise(Pix* given, const std::atomic<bool>* cancel, RecognisedPage& page)
{
    // Made ready first where the page needs it (light evened, dots joined,
    // small print enlarged); its boxes are given back on the page as it came.
    const PreparedPage prepared = preparePage(ocr_, given);
    Pix* scanned = prepared.pix;
    constexpr float kWidestSkew = 12; // degrees either way
    // Measured: below this Tesseract reads a page as well as it reads the
    // same page turned straight, which the turn blurs.
    constexpr float kLeastSkew = 1.5;
    float degrees = 0, confidence = 0;
    Pix* straight = ocr_.pixDeskewGeneral(scanned, 0, kWidestSkew, 0, 0, 0, &degrees, &confidence);
    const bool turned = straight && straight != scanned && std::fabs(degrees) >= kLeastSkew;
    recogniseStraight(turned ? straight : scanned, cancel, page);
    if (turned) {
        int width = 0, height = 0;
        ocr_.pixGetDimensions(scanned, &width, &height, nullptr);
        const double radians = degrees * std::acos(-1.0) / 180;
        for (RecognisedLine& line : page.lines)
            line.box = boxOnPageAsScanned(line.box, radians, width, height);
    }
    if (straight)
        ocr_.pixDestroy(&straight);
    if (scanned != given) {
        int width = 0, height = 0;
        ocr_.pixGetDimensions(given, &width, &height, nullptr);
        for (RecognisedLine& line : page.lines)
            line.box = boxOnPageAsGiven(line.box, prepared, width, height);
        ocr_.pixDestroy(&scanned);
    }
}

void TesseractEngine::recogniseStraight(Pix* pix, const std::atomic<bool>* cancel, RecognisedPage& page)
{
    if (!start(page.reason))
        return;
    // Each page is read as by a fresh engine: nothing learnt from the one before.
    ocr_.clearAdaptation(api_);
    // Smoothed over three pixels square, the speckle of a scan no longer
    // breaks or joins strokes when Tesseract makes the page black and white.
    // A black and white page cannot be smoothed and is read as it is.
    Pix* smooth = ocr_.pixBlockconv(pix, 1, 1);
    ocr_.setImage(api_, smooth ? smooth : pix);
    ETEXT_DESC* monitor = nullptr;
    if (cancel) {
        monitor = ocr_.createMonitor();
        ocr_.setCancelFunc(monitor, &cancelRequested);
        ocr_.setCancelThis(monitor, const_cast<std::atomic<bool>*>(cancel));
    }
    const int status = ocr_.recognize(api_, monitor);
    if (monitor)
        ocr_.deleteMonitor(monitor);
    std::vector<std::vector<SymbolReading>> symbols;
    if (status != 0)
        page.reason = "Tesseract could not recognise the page";
    else
        readLines(page, symbols);
    ocr_.clear(api_);
    readAgainWhereUnsure(pix, smooth, symbols, cancel, page);
    if (smooth)
        ocr_.pixDestroy(&smooth);
}

// Lines that fail their checksum or whose reading is in doubt, read again
// alone in other ways until the line's settlement says which reading to keep
// (smooth is the smoothed page, or nullptr).
void TesseractEngine::readAgainWhereUnsure(Pix* pix, Pix* smooth, const std::vector<std::vector<SymbolReading>>& symbols,
                                           const std::atomic<bool>* cancel, RecognisedPage& page)
{
    std::size_t moreReadings = readingsAgainBeyondFirst(symbols.size());
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        RecognisedLine& line = page.lines[k];
        LineSettlement settlement(line.text, readingInDoubt(symbols[k]));
        if (!settlement.wanted())
            continue;
        for (const ReadingAgain& way : kWaysAgain) {
            if (cancel && cancel->load())
                break;
            if (way.asScanned && !smooth)
                continue;
            if (!settlement.mayReadAgain(moreReadings))
                break;
            Pix* image = way.asScanned ? pix : smooth ? smooth : pix;
            settlement.consider(readAgain(image, line.box, way.scale, way.hexOnly));
            if (settlement.settled())
                break;
        }
        line.second = settlement.kept();
        line.doubtful = settlement.doubtful();
    }
}

std::vector<SymbolReading> TesseractEngine::readSymbols(const TessResultIterator* line)
{
    std::vector<SymbolReading> symbols;
    TessResultIterator* it = ocr_.copyIterator(line);
    const TessPageIterator* layout = ocr_.pageIterator(it);
    do {
        char* text = ocr_.iteratorText(it, tesseract::RIL_SYMBOL);
        if (!text)
            continue;
        SymbolReading symbol{windows1252FromUtf8(text), ocr_.confidence(it, tesseract::RIL_SYMBOL), {}};
        ocr_.deleteText(text);
        if (TessChoiceIterator* choice = ocr_.choices(it)) {
            do {
                if (const char* rival = ocr_.choiceText(choice))
                    symbol.alternatives.push_back({windows1252FromUtf8(rival), ocr_.choiceConfidence(choice)});
            } while (ocr_.nextChoice(choice));
            ocr_.deleteChoices(choice);
        }
        symbols.push_back(std::move(symbol));
    } while (!ocr_.isAtFinalElement(layout, tesseract::RIL_TEXTLINE, tesseract::RIL_SYMBOL)
             && ocr_.next(it, tesseract::RIL_SYMBOL));
    ocr_.deleteIterator(it);
    return symbols;
}

// The line alone, enlarged by scale and read as hex digits only or as any
// text: another view of the same print, which misreads other characters than
// the page did.
// Sure when no character of it is in doubt.
SecondReading TesseractEngine::readAgain(Pix* pix, const LineBox& box, float scale, bool hexOnly)
{
    constexpr int kMargin = 6;
    Box* area = ocr_.boxCreate(box.left - kMargin, box.top - kMargin, box.width + 2 * kMargin,
                               box.height + 2 * kMargin);
    Pix* line = ocr_.pixClipRectangle(pix, area, nullptr);
    ocr_.boxDestroy(&area);
    if (!line)
        return {};
    Pix* large = ocr_.pixScale(line, scale, scale);
    ocr_.pixDestroy(&line);
    if (!large)
        return {};
    ocr_.setPageSegMode(api_, tesseract::PSM_SINGLE_LINE);
    if (hexOnly)
        ocr_.setVariable(api_, "tessedit_char_whitelist", "0123456789ABCDEF ");
    ocr_.setImage(api_, large);
    SecondReading second;
    if (ocr_.recognize(api_, nullptr) == 0) {
        if (char* read = ocr_.getText(api_)) {
            second.text = lineText(read);
            ocr_.deleteText(read);
        }
        if (TessResultIterator* it = ocr_.getIterator(api_)) {
            second.sure = !second.text.empty() && !readingInDoubt(readSymbols(it));
            ocr_.deleteIterator(it);
        }
    }
    ocr_.setVariable(api_, "tessedit_char_whitelist", "");
    ocr_.setPageSegMode(api_, tesseract::PSM_SINGLE_BLOCK);
    ocr_.clear(api_);
    ocr_.pixDestroy(&large);
    return second;
}

void TesseractEngine::readLines(RecognisedPage& page, std::vector<std::vector<SymbolReading>>& symbols)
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
        RecognisedLine line{lineText(text), {}, false, {}};
        ocr_.deleteText(text);
        symbols.push_back(readSymbols(it));
        int left = 0, top = 0, right = 0, bottom = 0;
        if (ocr_.boundingBox(layout, tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
            line.box = {left, top, right - left, bottom - top};
        page.lines.push_back(std::move(line));
    } while (ocr_.next(it, tesseract::RIL_TEXTLINE));
    ocr_.deleteIterator(it);
}
