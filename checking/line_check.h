#pragma once

#include "colour.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the check of one line depends on besides its text.
struct CheckOptions {
    bool lineNumberCheck = true;
    bool autocorrect = false;
};

// The verdict on one listing line; message is empty when the line is good.
struct LineVerdict {
    std::string message;
    Colour colour = kRed;
    int markLength = 0;
    int corrected = 0;               // characters replaced by the autocorrection
    std::string correctedText;       // the line as the autocorrection rewrote it, when corrected > 0
    int textLength = 0;              // characters in the line text the checks read
    bool pastCodeBuffer = false;     // a right line whose bytes do not fit into the code buffer
    std::array<uint8_t, 10> bytes{}; // valid when the line is good
    bool good() const { return message.empty(); }
};

// Checks the text of line index (counted from 0), autocorrecting its data
// field first when asked; the checks then read the corrected line. A right
// line past the 65536-byte code buffer gets the "Too many lines" fault.
LineVerdict checkLine(std::string_view text, int index, const CheckOptions& options);

// The common case in one step, without a verdict: a line in the usual form
// that is right as it stands (line number, checksum, room in the code buffer)
// and needs no autocorrection. Its ten bytes are then decoded into bytes;
// false for any other line, which checkLine judges (bytes are then untouched).
bool passesAsUsualLine(std::string_view text, int index, const CheckOptions& options, uint8_t* bytes);

// Turns a good verdict on a recognised line whose reading stays in doubt into
// the fault "Doubtful reading in line N: compare with the page": its checksum
// may owe its match to two misreadings that cancel out.
void doubtReading(int index, LineVerdict& verdict);

// Turns a good verdict on a recognised line that still holds text after its
// checksum (text) into the fault "Text after the checksum in line N: compare
// with the page": the text may be part of the line misread, never to be cut.
void textAfterChecksum(int index, std::string_view text, LineVerdict& verdict);
