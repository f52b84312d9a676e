#include "tesseract_engine.h"

#include "dotted_print.h"
#include "line_cut.h"
#include "lines_mapped_back.h"
#include "listing_finding.h"
#include "glyph_reading.h"
#include "page_memory.h"
#include "page_preparation.h"
#include "page_skew.h"
#include "processor_clock.h"
#include "reading_policy.h"
#include "row_pieces.h"
#include "windows_1252.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

namespace {

constexpr const char* kLooksLikeText = "the page holds too much that looks like text (noise or specks?)";

// What stops Tesseract part way: the user, or the page's time used up.
struct StopCheck {
    const std::atomic<bool>* cancel;
    std::chrono::nanoseconds deadline; // of the thread's processor time
};

bool stopRequested(void* check, int)
{
    const auto* stop = static_cast<const StopCheck*>(check);
    return (stop->cancel && stop->cancel->load()) || threadProcessorTime() >= stop->deadline;
}

// Pictures and rules hold no text lines.
bool holdsText(TessPolyBlockType type)
{
    return type != tesseract::PT_FLOWING_IMAGE && type != tesseract::PT_HEADING_IMAGE
        && type != tesseract::PT_PULLOUT_IMAGE && type != tesseract::PT_HORZ_LINE && type != tesseract::PT_VERT_LINE;
}

std::string lineText(const char* utf8)
{
    std::string_view text(utf8);
    while (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return windows1252FromUtf8(text);
}

bool overlaps(const LineBox& a, const LineBox& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
        && b.top < a.top + a.height;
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
    // Paragraphs found from the text read take time that grows with the
    // square of the words on a row, past the stop check: a page of noise
    // (thousands of words a row) spent minutes there. Found from the lines'
    // shapes before reading they cost little; no paragraph is used.
    ocr_.setVariable(api_, "paragraph_text_based", "0");
    return true;
}

// A page scanned askew is read straightened: Tesseract misreads slanting
// lines of digits. Its line boxes are given back on the page as scanned.
void TesseractEngine::recognise(Pix* given, const std::atomic<bool>* cancel, int secondsPerTenMegapixels,
                                RecognisedPage& page)
{
    int pageWidth = 0, pageHeight = 0;
    ocr_.pixGetDimensions(given, &pageWidth, &pageHeight, nullptr);
    const long long tensOfMegapixels = static_cast<long long>(pageWidth) * pageHeight / 10'000'000 + 1;
    // Counted in the reading thread's processor time, so a busy machine
    // (other pages, other programs) never stops a page that is only slow.
    const auto allowed = std::chrono::seconds(secondsPerTenMegapixels * tensOfMegapixels);
    deadline_ = threadProcessorTime() + allowed;
    stoppedByDeadline_ = false;
    dottedLines_.clear();
    // Made ready first where the page needs it (light evened, dots joined,
    // small print enlarged); its boxes are given back on the page as it came.
    const PreparedPage prepared = preparePage(ocr_, given);
    if (prepared.plan.noise) {
        page.reason = kLooksLikeText;
        return;
    }
    dottedPrint_ = prepared.plan.joinDots != 0;
    weakPin_ = prepared.plan.joinDots == kWeakPinReach;
    Pix* scanned = prepared.pix;
    constexpr float kWidestSkew = 12; // degrees either way
    // Measured: below this Tesseract reads a page as well as it reads the
    // same page turned straight, which the turn blurs.
    constexpr float kLeastSkew = 1.5;
    float degrees = 0, confidence = 0;
    Pix* straight = ocr_.pixDeskewGeneral(scanned, 0, kWidestSkew, 0, 0, 0, &degrees, &confidence);
    const bool turned = straight && straight != scanned && std::fabs(degrees) >= kLeastSkew;
    // Leptonica gives a copy of a page it did not turn: let it go before the page is read.
    if (straight && !turned && straight != scanned)
        ocr_.pixDestroy(&straight);
    recogniseStraight(turned ? straight : scanned, cancel, page);
    if (stoppedByDeadline_ && !(cancel && cancel->load())) {
        page.read = false;
        page.lines.clear();
        page.otherText.clear();
        page.reason = "recognition stopped after " + std::to_string(allowed.count())
            + " s of processor time: " + kLooksLikeText;
    }
    startCorners(page);
    if (turned) {
        int width = 0, height = 0;
        ocr_.pixGetDimensions(scanned, &width, &height, nullptr);
        const double radians = degrees * std::acos(-1.0) / 180;
        const auto unturned = [&](PagePoint p) { return pointOnPageAsScanned(p, radians, width, height); };
        mapBack(page, unturned, width, height);
    }
    if (straight)
        ocr_.pixDestroy(&straight);
    if (scanned != given) {
        const auto asGiven = [&prepared](PagePoint p) { return pointOnPageAsGiven(p, prepared); };
        mapBack(page, asGiven, pageWidth, pageHeight);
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
    Pix* smooth = smoothedPage(ocr_, pix);
    std::vector<ReadLine> read;
    std::vector<std::vector<SymbolReading>> symbols;
    if (!readArea(smooth ? smooth : pix, nullptr, cancel, read)) {
        page.reason = "Tesseract could not recognise the page";
    } else {
        page.read = true;
        takeListing(smooth ? smooth : pix, cancel, read, page, symbols);
    }
    readAgainWhereUnsure(pix, smooth, symbols, cancel, page);
    if (smooth)
        ocr_.pixDestroy(&smooth);
}

// The listing among the page's lines. Where other text stands on its rows
// (prose of a neighbouring column), its area is read again alone, so that
// the prose is neither glued to its lines nor taken for them.
void TesseractEngine::takeListing(Pix* image, const std::atomic<bool>* cancel, const std::vector<ReadLine>& read,
                                  RecognisedPage& page, std::vector<std::vector<SymbolReading>>& symbols)
{
    ListingFound found = findListing(read);
    if (found.otherTextBeside && !found.lines.empty()) {
        int width = 0, height = 0;
        ocr_.pixGetDimensions(image, &width, &height, nullptr);
        const LineBox& a = found.area;
        const LineBox area{std::max(0, a.left), std::max(0, a.top),
                           std::min(width, a.left + a.width) - std::max(0, a.left),
                           std::min(height, a.top + a.height) - std::max(0, a.top)};
        std::vector<ReadLine> again;
        if (area.width > 0 && area.height > 0 && readArea(image, &area, cancel, again)) {
            ListingFound alone = findListing(again);
            if (!alone.lines.empty()) {
                // The other text outside the area, as first read, and inside it, as read again.
                for (const LineBox& other : found.otherText) {
                    if (!overlaps(other, area))
                        alone.otherText.push_back(other);
                }
                found = std::move(alone);
            }
        }
    }
    if (!found.lines.empty())
        readBelowTheLastLine(image, cancel, found);
    if (dottedPrint_)
        joinPiecesOfOneRow(found.lines);
    // A listing printed in lower case is read again in lower case.
    const auto lower = std::count_if(found.lines.begin(), found.lines.end(),
                                     [](const FoundLine& l) { return l.lowerCase; });
    lowerCaseHex_ = 2 * static_cast<std::size_t>(lower) > found.lines.size();
    for (FoundLine& line : found.lines) {
        page.lines.push_back({std::move(line.text), line.box, false, {}, line.textAfterChecksum, {}});
        symbols.push_back(std::move(line.symbols));
    }
    page.otherText = std::move(found.otherText);
}

// Tesseract now and then drops a listing's last line, among a page's other
// text more than alone; missed there, the line would be lost without a word
// (one missed before others breaks the run of line numbers). The strip right
// below the last line is read again alone, and a listing line found there
// is added.
void TesseractEngine::readBelowTheLastLine(Pix* image, const std::atomic<bool>* cancel, ListingFound& found)
{
    const LineBox last = found.lines.back().box;
    int pitch = 3 * last.height / 2;
    if (found.lines.size() >= 2) {
        const LineBox& before = found.lines[found.lines.size() - 2].box;
        const int step = last.top - before.top;
        if (step > last.height / 2 && step < 3 * last.height)
            pitch = step;
    }
    int width = 0, height = 0;
    ocr_.pixGetDimensions(image, &width, &height, nullptr);
    const int top = last.top + (last.height + pitch) / 2;
    const int left = std::max(0, last.left - last.height);
    const LineBox strip{left, top, std::min(width, last.left + last.width + last.height) - left,
                        std::min(height, top + 2 * pitch) - top};
    std::vector<ReadLine> below;
    if (strip.width <= 0 || strip.height <= last.height / 2 || !readArea(image, &strip, cancel, below))
        return;
    ListingFound more = findListing(below);
    for (FoundLine& line : more.lines)
        found.lines.push_back(std::move(line));
}

// Recognises the image, or the area of it, and reads its lines.
bool TesseractEngine::readArea(Pix* image, const LineBox* area, const std::atomic<bool>* cancel,
                               std::vector<ReadLine>& lines)
{
    // Read as any text, 5 by 7 dots are taken for letters of other shapes
    // (0 for D, 6 for E, 8 for B): dotted print is read as a listing's
    // characters only.
    if (dottedPrint_)
        ocr_.setVariable(api_, "tessedit_char_whitelist", kListingCharacters);
    ocr_.setImage(api_, image);
    if (area)
        ocr_.setRectangle(api_, area->left, area->top, area->width, area->height);
    ETEXT_DESC* monitor = ocr_.createMonitor();
    StopCheck stop{cancel, deadline_};
    ocr_.setCancelFunc(monitor, &stopRequested);
    ocr_.setCancelThis(monitor, &stop);
    const int status = ocr_.recognize(api_, monitor);
    ocr_.deleteMonitor(monitor);
    // Stopped part way, the page's text is not whole.
    stoppedByDeadline_ = stoppedByDeadline_ || pastDeadline();
    if (status == 0)
        readLines(lines);
    ocr_.setVariable(api_, "tessedit_char_whitelist", "");
    ocr_.clear(api_);
    return status == 0;
}

// Lines that fail their checksum or whose reading is in doubt, read again
// alone in other ways until the line's settlement says which reading to keep
// (smooth is the smoothed page, or nullptr).
void TesseractEngine::readAgainWhereUnsure(Pix* pix, Pix* smooth,
                                           const std::vector<std::vector<SymbolReading>>& symbols,
                                           const std::atomic<bool>* cancel, RecognisedPage& page)
{
    std::size_t moreReadings = (dottedPrint_ ? kDottedReadingsAgainFactor : 1)
        * readingsAgainBeyondFirst(symbols.size());
    std::vector<std::vector<std::string>> readings(symbols.size());
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        RecognisedLine& line = page.lines[k];
        LineSettlement settlement(line.text, readingInDoubt(symbols[k]),
                                  dottedPrint_ ? Confidence::Doubted : Confidence::Believed);
        if (!settlement.wanted())
            continue;
        readLineAgain(pix, smooth, line, cancel, moreReadings, settlement);
        line.second = settlement.kept();
        line.doubtful = settlement.doubtful();
        readings[k] = settlement.readings();
    }
    if (dottedPrint_ && !(cancel && cancel->load()))
        readByGlyphs(pix, std::move(readings), page);
}

namespace {

// The reading of a line that stands: as it was read, or as read again.
const std::string* standingReading(const RecognisedLine& line)
{
    if (!line.doubtful && sumMatchesChecksum(line.text))
        return &line.text;
    if (line.second && line.second->sure && sumMatchesChecksum(line.second->text))
        return &line.second->text;
    return nullptr;
}

} // namespace

// A dot-matrix print's lines that no reading settled, read from the
// characters of the page's other lines.
void TesseractEngine::readByGlyphs(Pix* pix, std::vector<std::vector<std::string>> readings, RecognisedPage& page)
{
    std::vector<GlyphPageLine> lines;
    for (std::size_t k = 0; k < page.lines.size(); ++k) {
        const RecognisedLine& line = page.lines[k];
        const std::string* standing = standingReading(line);
        std::vector<std::string> all;
        if (!standing) {
            all.push_back(line.text);
            all.insert(all.end(), std::make_move_iterator(readings[k].begin()),
                       std::make_move_iterator(readings[k].end()));
        }
        lines.push_back({cutLine(ocr_, pix, line.box), standing ? *standing : std::string(), std::move(all), weakPin_});
    }
    const std::vector<std::string> read = linesReadByGlyphs(lines);
    takeGlyphReadings(read, lines, page.lines);
    dottedLines_ = std::move(lines);
}

// One line read again, way after way, until it is settled or the page's
// readings again are spent.
void TesseractEngine::readLineAgain(Pix* pix, Pix* smooth, const RecognisedLine& line, const std::atomic<bool>* cancel,
                                    std::size_t& moreReadings, LineSettlement& settlement)
{
    const std::span<const ReadingAgain> ways = dottedPrint_ ? std::span<const ReadingAgain>(kDottedWaysAgain)
                                                            : std::span<const ReadingAgain>(kWaysAgain);
    for (const ReadingAgain& way : ways) {
        if (cancel && cancel->load())
            return;
        // A black and white page has no grain to smooth: it is read as it is.
        if (way.smoothing != Smoothing::Smoothed && !smooth)
            continue;
        if (lineScale(way, line.box.height) == 0)
            continue;
        if (!settlement.mayReadAgain(moreReadings))
            return;
        Pix* image = way.smoothing == Smoothing::AsScanned ? pix : smooth ? smooth : pix;
        settlement.consider(readAgain(image, line.box, way, line.text));
        if (settlement.settled())
            return;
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
        SymbolReading symbol{windows1252FromUtf8(text), ocr_.confidence(it, tesseract::RIL_SYMBOL), {}, {}};
        ocr_.deleteText(text);
        int left = 0, top = 0, right = 0, bottom = 0;
        if (ocr_.boundingBox(layout, tesseract::RIL_SYMBOL, &left, &top, &right, &bottom))
            symbol.box = {left, top, right - left, bottom - top};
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
SecondReading TesseractEngine::readAgain(Pix* pix, const LineBox& box, const ReadingAgain& way,
                                         std::string_view firstReading)
{
    const float scale = lineScale(way, box.height);
    const bool hexOnly = way.hexOnly;
    if (pastDeadline())
        return {};
    const int margin = lineMargin(way, box.height);
    Box* area = ocr_.boxCreate(box.left - margin, box.top - margin, box.width + 2 * margin, box.height + 2 * margin);
    Pix* line = ocr_.pixClipRectangle(pix, area, nullptr);
    ocr_.boxDestroy(&area);
    if (!line)
        return {};
    if (way.smoothing == Smoothing::SmoothedAgain) {
        if (Pix* smoother = ocr_.pixBlockconv(line, 1, 1)) {
            ocr_.pixDestroy(&line);
            line = smoother;
        }
    }
    Pix* large = ocr_.pixScale(line, scale, scale);
    ocr_.pixDestroy(&line);
    if (!large)
        return {};
    ocr_.setPageSegMode(api_, tesseract::PSM_SINGLE_LINE);
    if (hexOnly)
        ocr_.setVariable(api_, "tessedit_char_whitelist", charactersRead(way, lowerCaseHex_));
    ocr_.setImage(api_, large);
    SecondReading second;
    if (ocr_.recognize(api_, nullptr) == 0) {
        if (char* read = ocr_.getText(api_)) {
            second.text = usualListingText(lineText(read), firstReading);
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

void TesseractEngine::readLines(std::vector<ReadLine>& lines)
{
    TessResultIterator* it = ocr_.getIterator(api_);
    if (!it)
        return;
    const TessPageIterator* layout = ocr_.pageIterator(it);
    do {
        // A line's text walks its words once per word: on a page of specks,
        // thousands of words a row, the page's time runs out here.
        if (pastDeadline()) {
            stoppedByDeadline_ = true;
            break;
        }
        if (!holdsText(ocr_.blockType(layout)))
            continue;
        char* text = ocr_.iteratorText(it, tesseract::RIL_TEXTLINE);
        if (!text)
            continue;
        ReadLine line{lineText(text), {}, readSymbols(it)};
        ocr_.deleteText(text);
        int left = 0, top = 0, right = 0, bottom = 0;
        if (ocr_.boundingBox(layout, tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
            line.box = {left, top, right - left, bottom - top};
        lines.push_back(std::move(line));
    } while (ocr_.next(it, tesseract::RIL_TEXTLINE));
    ocr_.deleteIterator(it);
}
