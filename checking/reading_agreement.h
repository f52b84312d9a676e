#pragma once

#include <string>

#include <string_view>

// A scanned line read a second time, alone and in another way: its text, and
// whether it is sure: every character read with confidence, or the same
// values given by another reading again.
struct SecondReading {
    std::string text;
    bool sure = false;
};

// Whether two readings of a line give the same values in its data and
// checksum fields, look-alikes read as their digits (O and 0 agree).
bool readingsAgree(std::string_view first, std::string_view second);

// Whether a line in the usual form adds up to its checksum: a reading that
// does not must hold a misreading.
bool sumMatchesChecksum(std::string_view line);
