#pragma once

#include <cstdint>
#include <string_view>

// A listing line in the usual form: a decimal line number, one space, 20 data
// characters that each read as one hex digit (no "$"), then the end of the
// line or one space and a checksum that starts with a decimal digit.
struct UsualLine {
    int32_t number = 0;
    int32_t checksum = 0;
    int32_t sum = 0; // of the ten bytes
};

// Reads a usual line in one pass, giving exactly what splitLineFields,
// readNumber and decodeDataField give for it, the ten bytes into bytes;
// false for any other line, which the caller reads the long way (bytes may
// then hold a part of the field).
bool readUsualLine(std::string_view line, UsualLine& usual, uint8_t* bytes);
