#include "page_glyphs.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// How far the cell stands on its character's side of the way from its
// rival's shape to its character's: 0.5 at the character's own shape, 0
// halfway, whatever the two have in common (shapesAlike, the likeness of
// the two shapes). Shapes that differ in a few samples (an 8 and a 0 past a
// weak pin) are told apart by those samples.
float lead(float likeTop, float likeRival, float shapesAlike)
{
    const float apart = 2 - 2 * shapesAlike;
    return apart > 0 ? (likeTop - likeRival) / apart : 0;
}

} // namespace

PageGlyphs::Glyph& PageGlyphs::glyph(char character)
{
    auto found = std::find_if(glyphs_.begin(), glyphs_.end(),
                              [character](const Glyph& g) { return g.character == character; });
    if (found == glyphs_.end())
        found = glyphs_.insert(glyphs_.end(), Glyph{character, {}, 0, {}, {}});
    return *found;
}

// Once a character has a reading that stands, the other readings, which
// misread alike, are left out of its shape.
void PageGlyphs::update(Glyph& glyph)
{
    const GlyphShape& sum = glyph.sureSamples > 0 ? glyph.sure : glyph.counted;
    const float length = std::sqrt(likeness(sum, sum));
    for (std::size_t k = 0; k < sum.size(); ++k)
        glyph.shape[k] = length > 0 ? sum[k] / length : 0;
}

void PageGlyphs::countCell(const GlyphShape& shape, char character, float weight)
{
    Glyph& g = glyph(character);
    GlyphShape& sum = weight >= 1 ? g.sure : g.counted;
    for (std::size_t k = 0; k < shape.size(); ++k)
        sum[k] += weight * shape[k];
    if (weight >= 1)
        ++g.sureSamples;
    update(g);
}

// The word's cells counted as its text's characters.
void PageGlyphs::add(const PrintedLine& line, std::size_t word, std::string_view text, float weight)
{
    std::size_t cell = 0;
    for (std::size_t w = 0; w < word; ++w)
        cell += line.words[w].second;
    for (const char character : text)
        countCell(line.cells[cell++][4], character, weight);
}

bool PageGlyphs::learn(const PrintedLine& line, std::string_view text)
{
    const std::vector<std::string_view> words = wordsOf(text);
    if (words.size() != line.words.size())
        return false;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (words[w].size() != line.words[w].second)
            return false;
    }
    for (std::size_t w = 0; w < words.size(); ++w)
        add(line, w, words[w], 1);
    return true;
}

void PageGlyphs::countAgreed(const PrintedLine& line, const std::vector<std::string>& readings)
{
    // Per cell, how many readings gave it each character, of those whose
    // word there is as long as the word of cells.
    std::vector<std::array<unsigned char, 256>> votes(line.cells.size());
    std::vector<int> aligned(line.cells.size());
    for (const std::string& reading : readings) {
        const std::vector<std::string_view> words = wordsOf(reading);
        if (words.size() != line.words.size())
            continue;
        std::size_t cell = 0;
        for (std::size_t w = 0; w < words.size(); ++w) {
            const bool fits = words[w].size() == line.words[w].second;
            for (std::size_t c = 0; c < line.words[w].second; ++c, ++cell) {
                if (!fits)
                    continue;
                ++votes[cell][static_cast<unsigned char>(words[w][c])];
                ++aligned[cell];
            }
        }
    }
    // Two readings at least, and two in three of those that fit.
    constexpr float kCounted = 0.5f;
    for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
        const auto most = std::max_element(votes[cell].begin(), votes[cell].end());
        if (*most >= 2 && 3 * *most >= 2 * aligned[cell])
            countCell(line.cells[cell][4], static_cast<char>(most - votes[cell].begin()), kCounted);
    }
}

// One cell read: its character, how like it it is, and its lead.
void PageGlyphs::readCell(const std::array<GlyphShape, 9>& cell, std::vector<float>& best, GlyphReading& reading) const
{
    std::fill(best.begin(), best.end(), -1.0f);
    for (const GlyphShape& shape : cell) {
        for (std::size_t g = 0; g < glyphs_.size(); ++g)
            best[g] = std::max(best[g], likeness(shape, glyphs_[g].shape));
    }
    const auto top = static_cast<std::size_t>(std::max_element(best.begin(), best.end()) - best.begin());
    std::size_t rival = top;
    for (std::size_t g = 0; g < best.size(); ++g) {
        if (g != top && (rival == top || best[g] > best[rival]))
            rival = g;
    }
    reading.text += glyphs_[top].character;
    if (glyphs_[top].sureSamples == 0 && reading.unshown.find(glyphs_[top].character) == std::string::npos)
        reading.unshown += glyphs_[top].character;
    reading.leastLikeness = std::min(reading.leastLikeness, best[top]);
    std::string& close = reading.rivals.emplace_back();
    for (std::size_t g = 0; g < best.size(); ++g) {
        if (g == top)
            continue;
        const float shapesAlike = likeness(glyphs_[top].shape, glyphs_[g].shape);
        const float ahead = lead(best[top], best[g], shapesAlike);
        if (g == rival)
            reading.leastLead = std::min(reading.leastLead, ahead);
        if (ahead < kCloseLead || shapesAlike >= twinLikeness_)
            close += glyphs_[g].character;
    }
}

std::optional<GlyphReading> PageGlyphs::read(const PrintedLine& line) const
{
    if (glyphs_.empty() || line.cells.empty())
        return std::nullopt;
    GlyphReading reading;
    std::vector<float> best(glyphs_.size());
    std::size_t cell = 0;
    for (const auto& [first, length] : line.words) {
        if (!reading.text.empty())
            reading.text += ' ';
        for (std::size_t c = 0; c < length; ++c)
            readCell(line.cells[cell++], best, reading);
    }
    return reading;
}
