#pragma once

#include "glyph_reading.h"
#include "listing_finding.h"
#include "ocr_library.h"
#include "page_recognition.h"
#include "processor_clock.h"
#include "reading_doubt.h"
#include "reading_policy.h"

#include <atomic>
#include <chrono>
#include <string>

// One Tesseract engine, reading pages as one uniform block of English text
// and finding the listing among their lines.
// Started at its first page; used by one thread at a time.
class TesseractEngine {
public:
    explicit TesseractEngine(const OcrLibrary& ocr)
        : ocr_(ocr)
    {
    }
    ~TesseractEngine();
    TesseractEngine(const TesseractEngine&) = delete;
    TesseractEngine& operator=(const TesseractEngine&) = delete;

    // Fills the page's lines, or its reason when it cannot read it (cancel
    // stops it, as does the time it may take: seconds for each ten megapixels begun).
    void recognise(Pix* pix, const std::atomic<bool>* cancel, int secondsPerTenMegapixels, RecognisedPage& page);

    // The last page's dotted lines, as its lines were read from its own
    // characters: to be read again with other pages' (none for other print).
    std::vector<GlyphPageLine> takeDottedLines() { return std::move(dottedLines_); }

private:
    bool start(std::string& reason);
    void recogniseStraight(Pix* pix, const std::atomic<bool>* cancel, RecognisedPage& page);
    void readBelowTheLastLine(Pix* image, const std::atomic<bool>* cancel, ListingFound& found);
    bool readArea(Pix* image, const LineBox* area, const std::atomic<bool>* cancel, std::vector<ReadLine>& lines);
    void readLines(std::vector<ReadLine>& lines);
    void takeListing(Pix* image, const std::atomic<bool>* cancel, const std::vector<ReadLine>& read,
                     RecognisedPage& page, std::vector<std::vector<SymbolReading>>& symbols);
    std::vector<SymbolReading> readSymbols(const TessResultIterator* line);
    void readAgainWhereUnsure(Pix* pix, Pix* smooth, const std::vector<std::vector<SymbolReading>>& symbols,
                              const std::atomic<bool>* cancel, RecognisedPage& page);
    void readLineAgain(Pix* pix, Pix* smooth, const RecognisedLine& line, const std::atomic<bool>* cancel,
                       std::size_t& moreReadings, LineSettlement& settlement);
    void readByGlyphs(Pix* pix, std::vector<std::vector<std::string>> readings, RecognisedPage& page);
    SecondReading readAgain(Pix* pix, const LineBox& box, const ReadingAgain& way, std::string_view firstReading);

    const OcrLibrary& ocr_;
    TessBaseAPI* api_ = nullptr;
    bool started_ = false;
    bool lowerCaseHex_ = false;           // the page's listing is printed in lower case
    bool dottedPrint_ = false;            // the page is a dot-matrix print, its dots joined
    bool weakPin_ = false;                // past a row of dots a weak pin left faint
    std::chrono::nanoseconds deadline_{}; // of the page being read, in the thread's processor time
    bool stoppedByDeadline_ = false;
    std::vector<GlyphPageLine> dottedLines_;
    bool pastDeadline() const { return threadProcessorTime() >= deadline_; }
};
