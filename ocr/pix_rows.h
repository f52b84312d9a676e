#pragma once

#include <leptonica/allheaders.h>

#include <cstdint>

// A 16-bit sample keeps its high byte, as Leptonica's readers keep it.
inline l_uint32 eightBits(unsigned char sample)
{
    return sample;
}
inline l_uint32 eightBits(uint16_t sample)
{
    return sample >> 8;
}

// One decoded row into a line of a Leptonica page: gray stays a byte a pixel,
// colour (three samples a pixel) takes 32 bits, as Leptonica gives them.
template <typename Sample>
void packRow(const Sample* row, bool colour, l_int32 width, l_uint32* line)
{
    for (l_int32 x = 0; x < width; ++x) {
        if (colour) {
            const Sample* p = row + 3 * x;
            line[x] = eightBits(p[0]) << L_RED_SHIFT | eightBits(p[1]) << L_GREEN_SHIFT
                | eightBits(p[2]) << L_BLUE_SHIFT;
        } else {
            SET_DATA_BYTE(line, x, eightBits(row[x]));
        }
    }
}
