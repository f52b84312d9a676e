#pragma once

#include <string_view>

// Whether two readings of a line give the same values in its data and
// checksum fields, look-alikes read as their digits (O and 0 agree).
bool readingsAgree(std::string_view first, std::string_view second);
