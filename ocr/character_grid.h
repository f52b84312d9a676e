#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The cells of a line printed at one pitch, as a dot-matrix printer prints
// every line, and the shape of the character in each.

// A line of print cut from a page: grey levels, 0 black, row after row.
struct GreyLine {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The cells of a line printed at one pitch: cell k spans phase + k pitch
// to phase + (k + 1) pitch; blank cells hold no character.
struct CharacterGrid {
    float pitch = 0;
    float phase = 0;
    std::vector<bool> blank;
};

// A cell's shape, sampled this many times across and down: the ink at each
// sample, without its mean, of length 1.
inline constexpr int kShapeColumns = 10;
inline constexpr int kShapeRows = 14;
using GlyphShape = std::array<float, static_cast<std::size_t>(kShapeColumns) * kShapeRows>;

// How alike two shapes are: 1 the same, 0 unrelated.
float likeness(const GlyphShape& a, const GlyphShape& b);

// A line's cells, found once: the runs of cells holding characters (its
// words), and each such cell's shape where the grid puts it and a pixel
// either way (the middle one unshifted), as the cells of a line do not all
// fall alike on the pixels.
struct PrintedLine {
    CharacterGrid grid;
    std::vector<std::pair<std::size_t, std::size_t>> words; // first cell, cells
    std::vector<std::array<GlyphShape, 9>> cells;           // of the words' cells, in order
};
// The grid is the pitch and phase that leave the least ink on the cells'
// edges, the pitch between least and most (pixels); none when the line
// holds no print.
std::optional<PrintedLine> printedLine(const GreyLine& line, float leastPitch, float mostPitch);
// The pitch of a line of characters from its height alone: from a third
// of their height to half as much again as it.
std::optional<PrintedLine> printedLine(const GreyLine& line);
