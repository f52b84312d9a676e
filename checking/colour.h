#pragma once

#include <cstdint>

// Colours as 0x00BBGGRR, red in the low byte.
using Colour = uint32_t;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kCyan = 0xFFFF00;
constexpr Colour kYellow = 0x00FFFF;
constexpr Colour kOrange = 0x00A5FF; // a recognised line whose reading is in doubt
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
