#include "character_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The ink of a line: how much darker than its paper each pixel is.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<float> at;

    float operator()(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return at[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    // Between pixel centres, as the print lies between the samples.
    float between(float x, float y) const
    {
        const float fx = x - 0.5f, fy = y - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
        return (1 - ay) * ((1 - ax) * (*this)(x0, y0) + ax * (*this)(x0 + 1, y0))
            + ay * ((1 - ax) * (*this)(x0, y0 + 1) + ax * (*this)(x0 + 1, y0 + 1));
    }
};

// The paper is the level nine pixels in ten of the line are as dark as at
// most: a line is mostly paper.
Ink inkOf(const GreyLine& line)
{
    Ink ink{line.width, line.height, std::vector<float>(line.pixels.size())};
    std::array<std::size_t, 256> counts{};
    for (const std::uint8_t level : line.pixels)
        ++counts[level];
    std::size_t below = 0;
    int paper = 255;
    for (int level = 0; level < 256; ++level) {
        below += counts[static_cast<std::size_t>(level)];
        if (10 * below >= 9 * line.pixels.size()) {
            paper = level;
            break;
        }
    }
    // The paper's grain is no ink: print stands far darker, a weak pin's
    // faint row too.
    constexpr int kGrain = 32;
    for (std::size_t k = 0; k < line.pixels.size(); ++k) {
        const int darker = paper - line.pixels[k];
        ink.at[k] = darker >= kGrain ? static_cast<float>(darker) : 0.0f;
    }
    return ink;
}

std::vector<float> columnInk(const Ink& ink)
{
    std::vector<float> columns(static_cast<std::size_t>(ink.width), 0.0f);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x)
            columns[static_cast<std::size_t>(x)] += ink(x, y);
    }
    return columns;
}

// The rows the characters stand on: the longest run of rows holding a
// tenth of the inkiest row's ink, so that a neighbouring line's edge in the
// margin is left out.
struct Band {
    int top = 0;
    int bottom = 0; // past the last row
};

Band inkedRows(const Ink& ink)
{
    std::vector<float> rows(static_cast<std::size_t>(ink.height), 0.0f);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x)
            rows[static_cast<std::size_t>(y)] += ink(x, y);
    }
    const float most = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
    Band best;
    for (int y = 0; y < ink.height;) {
        if (most <= 0 || rows[static_cast<std::size_t>(y)] < most / 10) {
            ++y;
            continue;
        }
        int end = y;
        while (end < ink.height && rows[static_cast<std::size_t>(end)] >= most / 10)
            ++end;
        if (end - y > best.bottom - best.top)
            best = {y, end};
        y = end;
    }
    return best;
}

float interpolated(const std::vector<float>& columns, float x)
{
    const float f = x - 0.5f;
    const int x0 = static_cast<int>(std::floor(f));
    const float a = f - static_cast<float>(x0);
    const auto at = [&](int k) {
        return k < 0 || k >= static_cast<int>(columns.size()) ? 0.0f : columns[static_cast<std::size_t>(k)];
    };
    return (1 - a) * at(x0) + a * at(x0 + 1);
}

struct Inked {
    int first = 0;
    int last = -1;
};

Inked inkedColumns(const std::vector<float>& columns)
{
    const float most = columns.empty() ? 0 : *std::max_element(columns.begin(), columns.end());
    Inked inked;
    if (most <= 0)
        return inked;
    const auto isInked = [&](float c) { return c >= most / 10; };
    inked.first = static_cast<int>(std::find_if(columns.begin(), columns.end(), isInked) - columns.begin());
    inked.last = static_cast<int>(columns.rend() - std::find_if(columns.rbegin(), columns.rend(), isInked)) - 1;
    return inked;
}

// The mean ink on the cells' edges within the print, against the mean ink
// of the print: low where the edges fall in the gaps between characters.
float edgeInk(const std::vector<float>& columns, Inked inked, float pitch, float phase, float meanInk)
{
    float sum = 0;
    int edges = 0;
    const float from = static_cast<float>(inked.first), to = static_cast<float>(inked.last + 1);
    for (float x = phase + pitch * std::ceil((from - phase) / pitch); x < to; x += pitch) {
        if (x <= from)
            continue;
        sum += interpolated(columns, x);
        ++edges;
    }
    if (edges < 2)
        return 1e9f;
    return sum / static_cast<float>(edges) / meanInk;
}

// The cell that holds column x's centre, counted from phase.
int cellOf(int x, float pitch, float phase)
{
    return static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - phase) / pitch));
}

std::vector<bool> blankCells(const std::vector<float>& columns, Inked inked, float pitch, float phase)
{
    const int firstCell = cellOf(inked.first, pitch, phase);
    const int lastCell = cellOf(inked.last, pitch, phase);
    std::vector<float> cellInk(static_cast<std::size_t>(lastCell - firstCell + 1), 0.0f);
    for (int x = inked.first; x <= inked.last; ++x) {
        const int cell = cellOf(x, pitch, phase) - firstCell;
        cellInk[static_cast<std::size_t>(cell)] += columns[static_cast<std::size_t>(x)];
    }
    std::vector<float> sorted = cellInk;
    std::sort(sorted.begin(), sorted.end());
    // A character's ink, as most cells hold one: a blank cell holds far
    // less (a speck, a neighbour's edge).
    const float usual = sorted[3 * (sorted.size() - 1) / 4];
    std::vector<bool> blank(cellInk.size());
    for (std::size_t k = 0; k < cellInk.size(); ++k)
        blank[k] = cellInk[k] < usual / 5;
    return blank;
}

// The ink at a cell's samples.
GlyphShape inkAt(const Ink& ink, Band band, float left, float pitch, float dx, float dy)
{
    GlyphShape shape{};
    const float rowHeight = static_cast<float>(band.bottom - band.top) / kShapeRows;
    const float columnWidth = pitch / kShapeColumns;
    for (int j = 0; j < kShapeRows; ++j) {
        for (int i = 0; i < kShapeColumns; ++i) {
            const float x = left + (static_cast<float>(i) + 0.5f) * columnWidth + dx;
            const float y = static_cast<float>(band.top) + (static_cast<float>(j) + 0.5f) * rowHeight + dy;
            shape[static_cast<std::size_t>(j) * kShapeColumns + static_cast<std::size_t>(i)] = ink.between(x, y);
        }
    }
    return shape;
}

// The ink without its mean, of length 1: alike however dark the ribbon.
GlyphShape normalised(GlyphShape shape)
{
    const float mean = std::accumulate(shape.begin(), shape.end(), 0.0f) / static_cast<float>(shape.size());
    float length = 0;
    for (float& s : shape) {
        s -= mean;
        length += s * s;
    }
    length = std::sqrt(length);
    for (float& s : shape)
        s = length > 0 ? s / length : 0;
    return shape;
}

// The runs of cells holding characters, as first cell and length.
std::vector<std::pair<std::size_t, std::size_t>> runsOf(const std::vector<bool>& blank)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t k = 0; k < blank.size();) {
        if (blank[k]) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < blank.size() && !blank[end])
            ++end;
        runs.emplace_back(k, end - k);
        k = end;
    }
    return runs;
}

// Cell k of the grid's cells, the first the one the print starts in.
float cellLeft(const CharacterGrid& grid, const Inked& inked, std::size_t cell)
{
    const int firstCell = cellOf(inked.first, grid.pitch, grid.phase);
    return grid.phase + static_cast<float>(firstCell + static_cast<int>(cell)) * grid.pitch;
}

// The pitch and phase that leave the least ink on the cells' edges, the
// pitch between least and most (pixels); none when the line holds no print.
std::optional<CharacterGrid> findGrid(const std::vector<float>& columns, Inked inked, float leastPitch, float mostPitch)
{
    if (inked.last < inked.first)
        return std::nullopt;
    const float meanInk = std::accumulate(columns.begin() + inked.first, columns.begin() + inked.last + 1, 0.0f)
        / static_cast<float>(inked.last - inked.first + 1);
    // Every pitch and phase, a tenth and a quarter of a pixel apart.
    struct Tried {
        float pitch, phase, edges;
    };
    std::vector<Tried> tried;
    for (float pitch = leastPitch; pitch <= mostPitch; pitch += 0.1f) {
        Tried best{pitch, 0, 1e9f};
        for (float phase = 0; phase < pitch; phase += 0.25f) {
            const float edges = edgeInk(columns, inked, pitch, phase, meanInk);
            if (edges < best.edges)
                best = {pitch, phase, edges};
        }
        tried.push_back(best);
    }
    const auto least = std::min_element(tried.begin(), tried.end(),
                                        [](const Tried& a, const Tried& b) { return a.edges < b.edges; });
    if (least == tried.end() || least->edges >= 1e9f)
        return std::nullopt;
    // Twice the pitch leaves its edges in every other gap, as clean: the
    // smallest pitch about as clean as the cleanest is the characters'.
    const float clean = least->edges * 1.15f + 0.01f;
    const auto chosen = std::find_if(tried.begin(), tried.end(), [clean](const Tried& t) { return t.edges <= clean; });
    CharacterGrid grid{chosen->pitch, chosen->phase, {}};
    grid.blank = blankCells(columns, inked, grid.pitch, grid.phase);
    return grid;
}

bool mayHoldGrid(const GreyLine& line, float leastPitch, float mostPitch)
{
    return !(line.width <= 0 || line.height <= 0 || leastPitch < 2 || mostPitch < leastPitch);
}

// A line's cells from its ink, found once for its rows, its grid and its
// cells' shapes.
std::optional<PrintedLine> printedFrom(const Ink& ink, Band band, float leastPitch, float mostPitch)
{
    if (band.bottom - band.top < 4)
        return std::nullopt;
    const std::vector<float> columns = columnInk(ink);
    const Inked inked = inkedColumns(columns);
    std::optional<CharacterGrid> grid = findGrid(columns, inked, leastPitch, mostPitch);
    if (!grid)
        return std::nullopt;
    PrintedLine printed{std::move(*grid), {}, {}};
    printed.words = runsOf(printed.grid.blank);
    for (const auto& [first, length] : printed.words) {
        for (std::size_t cell = first; cell < first + length; ++cell) {
            const float left = cellLeft(printed.grid, inked, cell);
            std::array<GlyphShape, 9>& shapes = printed.cells.emplace_back();
            std::size_t k = 0;
            for (const float dy : {-1.0f, 0.0f, 1.0f}) {
                for (const float dx : {-1.0f, 0.0f, 1.0f})
                    shapes[k++] = normalised(inkAt(ink, band, left, printed.grid.pitch, dx, dy));
            }
        }
    }
    return printed;
}

} // namespace

float likeness(const GlyphShape& a, const GlyphShape& b)
{
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0f);
}

std::optional<PrintedLine> printedLine(const GreyLine& line, float leastPitch, float mostPitch)
{
    if (!mayHoldGrid(line, leastPitch, mostPitch))
        return std::nullopt;
    const Ink ink = inkOf(line);
    return printedFrom(ink, inkedRows(ink), leastPitch, mostPitch);
}

std::optional<PrintedLine> printedLine(const GreyLine& line)
{
    const Ink ink = inkOf(line);
    const Band band = inkedRows(ink);
    const float height = static_cast<float>(band.bottom - band.top);
    if (!mayHoldGrid(line, height / 3, height * 1.5f))
        return std::nullopt;
    return printedFrom(ink, band, height / 3, height * 1.5f);
}
