#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Nearly every line of a typed listing is right as it stands and written the
// plainest way: its line number as the number's own text (any number of one
// to seven digits when the number is not checked), one space, 20 characters
// of 0-9 and A-F, then the end of the line or one space and a checksum of up
// to seven digits that ends the line. Such lines are taken many at a time.
//
// Of lines, which stand from line index first (counted from 0) on, how many at
// the start are plain and right; their bytes go to bytes + 10 k, which has
// room for every line given. The line after them may still be right in
// another form (look-alikes, leading zeros, text after the checksum): it is
// for the long way to judge, and its ten bytes may have been written over.
std::size_t passPlainLines(std::span<const std::string_view> lines, int first, bool lineNumberCheck, uint8_t* bytes);

// The same for the lines at the start of text, as a listing file holds them,
// with no other pass to find where they end: at most most lines, each ended by
// CR LF, LF or a lone CR. length gets the bytes the lines taken hold with
// their line ends. The last lines of text may be left to the long way.
std::size_t passPlainText(std::string_view text, int first, bool lineNumberCheck, std::size_t most, uint8_t* bytes,
                          std::size_t& length);
