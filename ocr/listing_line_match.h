#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A listing line found within one recognised line of text.
struct LineMatch {
    std::size_t begin = 0; // the characters of the text it takes, its checksum included
    std::size_t end = 0;
    // Number, data field and checksum, one space between: the groups of a
    // spaced field joined, lower-case hex digits in capitals.
    std::string text;
    bool lowerCase = false; // its hex digits were printed in lower case
};

// Whether a character read between printed groups is a speck's reading: a
// speck read as a stop, colon or dash, or the rule of a box close to a line
// read as a bar or a bracket.
bool readAsSpeck(char c);

// The listing lines standing in a recognised line, left to right. Text
// before, between or after them is other text (or, after a checksum, text
// that is not to be cut silently).
std::vector<LineMatch> matchListingLines(std::string_view line);
