#include "page_preparation.h"

#include "dotted_print.h"
#include "page_memory.h"
#include "page_skew.h"

#include <algorithm>
#include <cmath>

namespace {

// Print is the marks darker than this share of the paper's brightness.
constexpr double kInkShare = 0.6;
const double kRadiansPerDegree = std::acos(-1.0) / 180;
// The brightness the paper is given when it is flattened.
constexpr int kEvenPaper = 220;

// On the evened page (paper at kEvenPaper), the paper is the bright area
// around the middle of the picture, its print included; all else (the
// table it lies on, its edges) is made paper, so that its grain and edges
// are not read as text. The share of the picture that was not paper.
double whitenAroundPaper(const OcrLibrary& ocr, Pix* even)
{
    // Looked at eight times smaller, where a line of print is a thin band
    // that a closing of nine pixels fills.
    constexpr int kShrink = 8, kWiderThanPrint = 9, kEdge = 3;
    Pix* small = ocr.pixScale(even, 1.0f / kShrink, 1.0f / kShrink);
    Pix* dark = small ? ocr.pixThresholdToBinary(small, kEvenPaper * 7 / 8) : nullptr;
    Pix* bright = dark ? ocr.pixInvert(nullptr, dark) : nullptr;
    Pix* filled = bright ? ocr.pixCloseBrick(nullptr, bright, kWiderThanPrint, kWiderThanPrint) : nullptr;
    Pix* seed = nullptr;
    if (filled) {
        int width = 0, height = 0;
        ocr.pixGetDimensions(filled, &width, &height, nullptr);
        seed = ocr.pixCreate(width, height, 1);
        if (seed)
            ocr.pixSetPixel(seed, width / 2, height / 2, 1);
    }
    Pix* paper = seed ? ocr.pixSeedfillBinary(nullptr, seed, filled, 8) : nullptr;
    // The paper's own edge, a bright rim beside a shadow, goes too.
    Pix* inner = paper ? ocr.pixErodeBrick(nullptr, paper, kEdge, kEdge) : nullptr;
    Pix* around = inner ? ocr.pixInvert(nullptr, inner) : nullptr;
    Pix* mask = around ? ocr.pixExpandBinaryReplicate(around, kShrink, kShrink) : nullptr;
    if (mask)
        ocr.pixSetMasked(even, mask, kEvenPaper);
    int inside = 0, width = 0, height = 0;
    if (paper) {
        ocr.pixCountPixels(paper, &inside, nullptr);
        ocr.pixGetDimensions(paper, &width, &height, nullptr);
    }
    for (Pix* p : {small, dark, bright, filled, seed, paper, inner, around, mask})
        if (p)
            ocr.pixDestroy(&p);
    return width && height ? 1 - inside / (static_cast<double>(width) * height) : 0;
}

// The skew of the print on an evened page, in degrees (clockwise positive),
// or 0 when none is found. Lines in a photograph slant by different angles
// (the page seen at a slant), so a skew is taken with less confidence than
// a scan needs.
float photographSkew(const OcrLibrary& ocr, Pix* even)
{
    constexpr float kWidest = 12, kLeast = 1.5, kLeastConfidence = 1;
    Pix* ink = ocr.pixThresholdToBinary(even, static_cast<int>(kEvenPaper * kInkShare));
    if (!ink)
        return 0;
    float degrees = 0, confidence = 0;
    const bool found = ocr.pixFindSkewSweepAndSearch(ink, &degrees, &confidence, 2, 1, kWidest, 1, 0.01f) == 0;
    ocr.pixDestroy(&ink);
    return found && confidence >= kLeastConfidence && std::fabs(degrees) >= kLeast ? degrees : 0;
}

} // namespace

bool needsEvenLight(const PageMeasure& m)
{
    // Measured: scans of white paper, worn or not, show a paper of 246 to
    // 255 that differs by 0 to 4 from place to place (green-bar paper 22);
    // yellowed paper 202 to 210, stained 24 to 35 apart; photographs 74 to
    // 161 apart. Tesseract's one threshold for the page takes a stain or a
    // shadow for print, and print in the shadow for paper.
    constexpr int kToned = 225, kUneven = 40;
    return m.paperSpread > kUneven || m.paper < kToned;
}

bool aroundThePaper(const PageMeasure& m)
{
    // Stains and toned paper stay below this; photographs stand above it.
    constexpr int kPhotograph = 55;
    return m.paperSpread > kPhotograph;
}

bool mostlySpecks(const PageMeasure& m)
{
    // Measured: print darkens at most 15% of a page (dot-matrix, bold and
    // worn pages among them), and specks are at most 54% of its shapes
    // (thin print worn to pieces); a page of noise is half dark, and six
    // shapes in seven are specks.
    // Read, its millions of shapes take Tesseract minutes and a gigabyte.
    constexpr double kMostInk = 0.35, kMostSpecks = 0.6;
    return m.inkShare >= kMostInk && m.speckShare >= kMostSpecks;
}

bool looksDotted(const PageMeasure& m)
{
    // Measured: characters of scans stand 17 to 31 pixels high at 200 to 300
    // dpi, and 10 to 13 at 120; the dots of a dot-matrix print at 300 dpi
    // 5 (6 to 9 at a fainter threshold, where dots that touch join). The
    // broken strokes of a worn page measure as small: see
    // Preparation::joinDots for what tells them apart.
    constexpr int kLargestDot = 9;
    return m.markHeight > 0 && m.markHeight <= kLargestDot;
}

float textScale(const PageMeasure& m, int width, int height)
{
    // Marks shorter than this are specks or the broken strokes of a worn
    // page: no measure of the print.
    constexpr int kLeastPrint = 6;
    // Measured (print at the faint threshold of printHeight): small print of
    // 10 to 12 pixels (scans at 120 dpi) reads better twice as large than
    // as it is, smoothed, which blurs strokes of a pixel or two. From 13
    // pixels (scans at 150 dpi, and heavily worn ones among them) enlarging
    // gained a line in a hundred on light wear but lost a line in twenty on
    // heavy wear, and once let two misreadings that cancel out pass; print
    // from 17 pixels (200 dpi and more) reads no better enlarged.
    constexpr int kSmallPrint = 13;
    // Print this tall (a photograph of many megapixels) is read at half the
    // size and less, in less time and memory and as well.
    constexpr int kLargePrint = 100, kLargeEnough = 50;
    // Enlarged no further than a 600 dpi A4 page.
    constexpr double kMostPixels = 35e6;
    const double pixels = static_cast<double>(width) * height;
    if (m.markHeight >= kLeastPrint && m.markHeight < kSmallPrint && pixels * 4 <= kMostPixels)
        return 2;
    if (m.markHeight > kLargePrint)
        return static_cast<float>(kLargeEnough) / static_cast<float>(m.markHeight);
    return 1;
}

namespace {

// The steps, each chosen from the page's measure, applied in turn to one
// working image; the gray page is measured until a step makes one.
class Preparation {
public:
    Preparation(const OcrLibrary& ocr, Pix* page, Pix* gray)
        : ocr_(ocr)
        , page_(page)
        , gray_(gray)
    {
    }
    ~Preparation() { ocr_.pixDestroy(&gray_); }
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    PreparedPage run();

private:
    void evenLight();
    void cutOutPrint();
    void turnStraight();
    void joinDots();
    bool noise() const;
    void replace(Pix* next);
    PageMeasure printHeight() const;
    Pix* grayWork() const { return work_ != page_ ? work_ : gray_; }
    int ink() const { return static_cast<int>(paper_ * kInkShare); }

    const OcrLibrary& ocr_;
    Pix* page_;
    Pix* gray_;
    Pix* work_ = page_;
    PageMeasure m_;
    PreparationPlan plan_;
    PreparedPage done_;
    int paper_ = 255;
};

// The thin strokes of small print are lighter than print is otherwise, and
// break into specks at the usual threshold; measured at four fifths of the
// paper's brightness, print stands at 10 to 14 pixels at 120 dpi, 13 to 17
// at 150 and at 17 and more from 200 dpi (worn pages among them).
PageMeasure Preparation::printHeight() const
{
    constexpr double kFaintInk = 0.8;
    PageMeasure faint = m_;
    measureMarks(ocr_, grayWork(), static_cast<int>(paper_ * kFaintInk), faint);
    return faint;
}

void Preparation::replace(Pix* next)
{
    if (!next)
        return;
    if (work_ != page_)
        ocr_.pixDestroy(&work_);
    work_ = next;
}

PreparedPage Preparation::run()
{
    int width = 0, height = 0;
    ocr_.pixGetDimensions(page_, &width, &height, nullptr);
    measurePaper(ocr_, gray_, m_);
    paper_ = m_.paper;
    evenLight();
    plan_.noise = noise();
    if (plan_.noise) {
        if (work_ != page_)
            ocr_.pixDestroy(&work_);
        return {page_, 1, 0, 0, 0, 0, 0, plan_, m_};
    }
    // Evened, the grain of the paper and of what it lies on leaves specks
    // that would outnumber the print.
    constexpr int kShortestEvenedPrint = 6;
    measureMarks(ocr_, grayWork(), ink(), m_, plan_.evenLight ? kShortestEvenedPrint : 2);
    cutOutPrint();
    turnStraight();
    joinDots();
    cutOutPrint();
    // Joined dots are print of a printer's size, not small print.
    plan_.scale = plan_.joinDots ? dottedPrintScale(m_.tallMarkHeight) : textScale(printHeight(), width, height);
    if (plan_.scale != 1)
        replace(ocr_.pixScale(work_, plan_.scale, plan_.scale));
    done_.plan = plan_;
    done_.measure = m_;
    if (work_ == page_)
        return {page_, 1, 0, 0, 0, 0, 0, plan_, m_};
    done_.pix = work_;
    done_.scale = plan_.scale;
    return done_;
}

// Told on the middle of the page: the shapes of a whole page of noise, one
// that spans it among millions of specks, take Leptonica's fill some four
// bytes a pixel (200 MB at 50 megapixels).
bool Preparation::noise() const
{
    constexpr int kSide = 2048;
    int width = 0, height = 0;
    ocr_.pixGetDimensions(grayWork(), &width, &height, nullptr);
    const int w = std::min(width, kSide), h = std::min(height, kSide);
    Box* middle = ocr_.boxCreate((width - w) / 2, (height - h) / 2, w, h);
    Pix* part = middle ? ocr_.pixClipRectangle(grayWork(), middle, nullptr) : nullptr;
    if (middle)
        ocr_.boxDestroy(&middle);
    if (!part)
        return false;
    PageMeasure sample = m_;
    measureMarks(ocr_, part, ink(), sample);
    ocr_.pixDestroy(&part);
    return mostlySpecks(sample);
}

void Preparation::evenLight()
{
    plan_.evenLight = needsEvenLight(m_);
    if (!plan_.evenLight)
        return;
    replace(ocr_.pixBackgroundNorm(gray_, nullptr, nullptr, 10, 15, 60, 40, kEvenPaper, 2, 1));
    if (work_ == page_)
        return;
    paper_ = kEvenPaper;
    // A picture of which a tenth at least is no paper is taken for a
    // photograph of the page; else the page was only lit unevenly.
    constexpr double kLeastAround = 0.1;
    plan_.paperOnly = aroundThePaper(m_) && whitenAroundPaper(ocr_, work_) >= kLeastAround;
}

// In a photograph, only the print is read: the table, the paper's edges
// and their shadows beside it would be read as text; so would the tractor
// holes and perforations beside a dot-matrix print. Cut out once.
void Preparation::cutOutPrint()
{
    if (!(plan_.paperOnly || plan_.joinDots) || plan_.cutOut || m_.printRight <= m_.printLeft)
        return;
    // A margin of one character's height keeps the print whole. Joined
    // dots may be half characters, the usual mark, while the tall marks are
    // whole strokes (a 1, the side of a 4) that stand out past the rest.
    const int margin = plan_.joinDots ? std::max(m_.markHeight, m_.tallMarkHeight) : m_.markHeight;
    int width = 0, height = 0;
    ocr_.pixGetDimensions(work_, &width, &height, nullptr);
    done_.left = std::max(0, m_.printLeft - margin);
    done_.top = std::max(0, m_.printTop - margin);
    done_.cutWidth = std::min(width, m_.printRight + margin) - done_.left;
    done_.cutHeight = std::min(height, m_.printBottom + margin) - done_.top;
    Box* area = ocr_.boxCreate(done_.left, done_.top, done_.cutWidth, done_.cutHeight);
    replace(ocr_.pixClipRectangle(work_, area, nullptr));
    ocr_.boxDestroy(&area);
    plan_.cutOut = true;
}

void Preparation::turnStraight()
{
    if (!plan_.cutOut)
        return;
    const float degrees = photographSkew(ocr_, work_);
    if (degrees == 0)
        return;
    done_.radians = degrees * kRadiansPerDegree;
    replace(ocr_.pixRotate(work_, static_cast<float>(done_.radians), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0));
    plan_.turn = true;
}

void Preparation::joinDots()
{
    // The paper's grain, evened, would pass for dots. Strokes broken by
    // wear or a low resolution are whole at a fainter threshold, where dots
    // stay apart.
    if (plan_.evenLight || !looksDotted(m_) || !looksDotted(printHeight()))
        return;
    // Opening the paper joins the dark dots: the smallest reach that makes
    // the marks characters (twice as tall at least) is taken, unless a
    // reach of 7 up and down, bridging the row a weak pin left out, makes
    // them half as tall again: the smaller reach joined each character in
    // two pieces. 3 across keeps the characters of a line apart (5 across
    // read fewer lines right). The broken strokes of a worn scan stay
    // small, and the page is read as it came.
    Pix* chosen = nullptr;
    PageMeasure joined;
    for (const int reach : {3, kWeakPinReach}) {
        Pix* pix = ocr_.pixOpenGray(grayWork(), 3, reach);
        if (!pix)
            break;
        PageMeasure j = m_;
        measureMarks(ocr_, pix, ink(), j);
        // Dots join into characters: far fewer marks, each twice as tall
        // at least. Strokes broken by wear or a low resolution join into
        // fewer shapes too, but not so few.
        const bool characters = j.markHeight >= 2 * m_.markHeight && j.markHeight >= 12 && 2 * j.marks <= m_.marks;
        const bool better = !chosen || 2 * j.tallMarkHeight >= 3 * joined.tallMarkHeight;
        if (characters && better) {
            if (chosen)
                ocr_.pixDestroy(&chosen);
            chosen = pix;
            joined = j;
            plan_.joinDots = reach;
        } else {
            ocr_.pixDestroy(&pix);
        }
    }
    if (!chosen)
        return;
    replace(chosen);
    // Smoothed, the joined dots round into strokes.
    replace(smoothedPage(ocr_, work_));
    m_ = joined;
}

} // namespace

PreparedPage preparePage(const OcrLibrary& ocr, Pix* page)
{
    PreparedPage asItCame;
    asItCame.pix = page;
    // A black and white page has no light to even or speckle to weigh.
    if (ocr.pixGetDepth(page) == 1)
        return asItCame;
    Pix* gray = ocr.pixConvertTo8(page, 0);
    if (!gray)
        return asItCame;
    return Preparation(ocr, page, gray).run();
}

PagePoint pointOnPageAsGiven(PagePoint point, const PreparedPage& prepared)
{
    PagePoint cut{point.x / prepared.scale, point.y / prepared.scale};
    if (prepared.radians != 0)
        cut = pointOnPageAsScanned(cut, prepared.radians, prepared.cutWidth, prepared.cutHeight);
    return {cut.x + prepared.left, cut.y + prepared.top};
}

LineBox boxOnPageAsGiven(const LineBox& box, const PreparedPage& prepared, int width, int height)
{
    const auto back = [&prepared](PagePoint p) { return pointOnPageAsGiven(p, prepared); };
    return boxAround(mapped(cornersOf(box), back), width, height);
}
