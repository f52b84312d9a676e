#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// How numbers are written, in a listing's fields and in the values a user
// gives: one sign, then "$" for hex or "%" for binary, then digits of that
// base (either case). One grammar, read two ways.

// The value of a digit of base (up to 16, either case), or -1.
int digitValue(unsigned char c, int base);

// The sign and base written from pos on; digits says where the digits start.
struct NumberForm {
    bool negative = false;
    int base = 10;
    std::size_t digits = 0;
};
NumberForm readNumberForm(std::string_view text, std::size_t pos);

// As a listing line's fields are read: leading spaces and tabs skipped, the
// digits read up to the first that is not of the base, wrapped to the low 32
// bits; 0 when there is no digit.
int32_t readNumber(std::string_view text);

// As a value given on the command line is read: the whole text is the
// number, with at least one digit and nothing else; held at 2^40, far past
// every value asked for, never wrapped. None for any other text.
std::optional<int64_t> readWholeNumber(std::string_view text);
