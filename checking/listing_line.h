#pragma once

#include "number_reading.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Listing line text is 8-bit: one byte per character, never decoded as Unicode.

// Field k (from 1) of text, split at the first character of separator.
// Missing fields are empty; k below 1 counts as 1.
std::string fieldAt(std::string_view text, int k, std::string_view separator);


// The first three fields of a listing line, split at single spaces, as views into it.
struct LineFields {
    std::string_view number;
    std::string_view data;
    std::string_view checksum;
};
LineFields splitLineFields(std::string_view line);

int32_t readLineNumber(std::string_view line);
std::string readDataField(std::string_view line);
int32_t readChecksum(std::string_view line);

// Where the data field's look-alikes stand in line, counted from 0: those of
// its first 20 characters, the ones read. A "$" that opens a pair is read as
// a mark of hex, not as a 5, and is not among them.
std::vector<std::size_t> dataLookAlikes(std::string_view line);
