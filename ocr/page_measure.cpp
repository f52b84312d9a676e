#include "page_measure.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace {

// The value below which the given share of the counted pixels lies.
int percentile(const std::array<int, 256>& histogram, int counted, double share)
{
    // Rounded down: of 64 samples at a share of 0.9, wanted is 57 and the value of the 58th
    // darkest is returned.
    const int wanted = static_cast<int>(counted * share);
    int seen = 0;
    for (int v = 0; v < 256; ++v) {
        seen += histogram[v];
        if (seen > wanted)
            return v;
    }
    // Reached when the count never passes wanted, as with a share of 1.
    return 255;
}

int median(std::vector<int>& values, double share = 0.5)
{
    if (values.empty())
        return 0;
    auto at = values.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(values.size() - 1) * share);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

} // namespace

void measurePaper(const OcrLibrary& ocr, Pix* gray, PageMeasure& measure)
{
    int width = 0, height = 0;
    ocr.pixGetDimensions(gray, &width, &height, nullptr);
    const l_uint32* data = ocr.pixGetData(gray);
    const int wpl = ocr.pixGetWpl(gray);
    // Eight tiles across the shorter side, each sampled every other pixel.
    const int tile = std::max(16, std::min(width, height) / 8);
    std::vector<int> tiles;
    // A strip left over at the edge gets a tile only if at least half of one fits. With tiles of
    // 100, a height of 1060 adds a last row of tiles, while 1040 leaves its last 40 rows
    // unsampled.
    for (int top = 0; top + tile / 2 <= height; top += tile) {
        for (int left = 0; left + tile / 2 <= width; left += tile) {
            std::array<int, 256> histogram{};
            int counted = 0;
            for (int y = top; y < std::min(height, top + tile); y += 2) {
                const l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wpl;
                for (int x = left; x < std::min(width, left + tile); x += 2) {
                    // Leptonica packs pixels into 32-bit words, so the macro is needed to find the
                    // right byte on a little-endian machine.
                    ++histogram[GET_DATA_BYTE(line, x)];
                    ++counted;
                }
            }
            // Print is darker than paper, so a high percentile still lands on paper in a tile
            // largely covered with ink.
            if (counted)
                tiles.push_back(percentile(histogram, counted, 0.9));
        }
    }
    // A side under 8 pixels gives no tile, and the measure keeps the values it had.
    if (tiles.empty())
        return;
    measure.paper = median(tiles);
    // Leaving out the outer tenths keeps a few tiles on a picture or in a dark corner from
    // widening the spread.
    measure.paperSpread = median(tiles, 0.9) - median(tiles, 0.1);
}

namespace {

// A shape's bounding box in pixels, from its top left corner; x + w and y + h lie just past it.
struct Mark {
    int x, y, w, h;
    int centreX() const { return x + w / 2; }
    int centreY() const { return y + h / 2; }
};

// The shapes darker than threshold, without specks and without what is too
// large to be print (a rule, a picture, a dark border); how much of the page
// is dark, and how many of its shapes are specks, go to the measure.
std::vector<Mark> findMarks(const OcrLibrary& ocr, Pix* gray, int threshold, int shortest, PageMeasure& measure)
{
    int width = 0, height = 0;
    ocr.pixGetDimensions(gray, &width, &height, nullptr);
    std::vector<Mark> marks;
    measure.inkShare = measure.speckShare = 0;
    Pix* ink = ocr.pixThresholdToBinary(gray, threshold);
    Boxa* shapes = ink ? ocr.pixConnCompBB(ink, 8) : nullptr;
    if (ink) {
        int dark = 0;
        if (width > 0 && height > 0 && ocr.pixCountPixels(ink, &dark, nullptr) == 0)
            measure.inkShare = dark / (static_cast<double>(width) * height);
        ocr.pixDestroy(&ink);
    }
    if (!shapes)
        return marks;
    constexpr int kSpeck = 3;
    const int count = ocr.boxaGetCount(shapes);
    int specks = 0;
    for (int k = 0; k < count; ++k) {
        Mark m{};
        ocr.boxaGetBoxGeometry(shapes, k, &m.x, &m.y, &m.w, &m.h);
        specks += m.w < kSpeck && m.h < kSpeck;
        if (m.h >= shortest && m.h * 8 <= height && m.w * 8 <= width)
            marks.push_back(m);
    }
    if (count > 0)
        measure.speckShare = static_cast<double>(specks) / count;
    ocr.boxaDestroy(&shapes);
    return marks;
}

// Marks of about the usual height and a character's shape: thin slivers and
// long bars are edges of the paper or of a shadow.
std::vector<Mark> printLike(const std::vector<Mark>& marks, int usual)
{
    // With a usual height of 20, heights from 10 to 40 pass, and a mark 20 high may be 4 to 60
    // wide.
    std::vector<Mark> print;
    for (const Mark& m : marks)
        if (2 * m.h >= usual && m.h <= 2 * usual && 5 * m.w >= m.h && m.w <= 3 * m.h)
            print.push_back(m);
    return print;
}

// Print stands among other print on its line: the marks with another within
// two marks' height beside them, found through cells of that size.
std::vector<Mark> amongOthers(const std::vector<Mark>& print, int usual)
{
    // A cell is two usual heights wide and one high, at least the reach of the test below, so a
    // neighbour can only be in the same cell or one touching it. This spares comparing every pair
    // of marks. usual must be above 0, as it divides.
    std::map<std::pair<int, int>, std::vector<std::size_t>> cells;
    for (std::size_t k = 0; k < print.size(); ++k)
        cells[{print[k].centreX() / (2 * usual), print[k].centreY() / usual}].push_back(k);
    const auto besideAnother = [&](std::size_t k) {
        const int x = print[k].centreX(), y = print[k].centreY();
        for (int cx = x / (2 * usual) - 1; cx <= x / (2 * usual) + 1; ++cx)
            for (int cy = y / usual - 1; cy <= y / usual + 1; ++cy) {
                const auto cell = cells.find({cx, cy});
                if (cell == cells.end())
                    continue;
                // With a usual height of 20, another centre must lie within 40 pixels across and
                // 10 up or down; a mark is not its own neighbour.
                for (const std::size_t j : cell->second)
                    if (j != k && std::abs(print[j].centreX() - x) <= 2 * usual
                        && 2 * std::abs(print[j].centreY() - y) <= usual)
                        return true;
            }
        return false;
    };
    std::vector<Mark> kept;
    for (std::size_t k = 0; k < print.size(); ++k)
        if (besideAnother(k))
            kept.push_back(print[k]);
    return kept;
}

} // namespace

void measureMarks(const OcrLibrary& ocr, Pix* gray, int threshold, PageMeasure& measure, int shortest)
{
    const std::vector<Mark> marks = findMarks(ocr, gray, threshold, shortest, measure);
    std::vector<int> heights;
    heights.reserve(marks.size());
    for (const Mark& m : marks)
        heights.push_back(m.h);
    measure.marks = static_cast<int>(marks.size());
    measure.markHeight = median(heights);
    measure.tallMarkHeight = median(heights, 0.9);
    measure.printLeft = measure.printTop = measure.printRight = measure.printBottom = 0;
    const int usual = std::max(1, measure.markHeight);
    std::vector<Mark> print = amongOthers(printLike(marks, usual), usual);
    // Joined dots are half characters where a row between dots stays open,
    // and whole ones elsewhere: a line of whole ones is print too, which
    // at the usual height alone was cut off the page.
    if (measure.tallMarkHeight >= 2 * usual) {
        const std::vector<Mark> tall = amongOthers(printLike(marks, measure.tallMarkHeight), measure.tallMarkHeight);
        print.insert(print.end(), tall.begin(), tall.end());
    }
    if (print.empty())
        return;
    measure.printLeft = measure.printTop = std::numeric_limits<int>::max();
    for (const Mark& m : print) {
        measure.printLeft = std::min(measure.printLeft, m.x);
        measure.printTop = std::min(measure.printTop, m.y);
        measure.printRight = std::max(measure.printRight, m.x + m.w);
        measure.printBottom = std::max(measure.printBottom, m.y + m.h);
    }
}
