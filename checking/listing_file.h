#pragma once

#include <string>
#include <string_view>
#include <vector>

// Listing text files: one listing line per text line, bytes kept as they are.
// Line ends CR LF, lone CR or lone LF; a NUL byte ends a line as well and is
// dropped; empty lines are skipped.
std::vector<std::string> splitListingText(std::string_view bytes);

// The same lines as views into bytes, for a caller that keeps bytes alive.
// Replaces what lines held but keeps its storage, for a caller with many files.
void findListingLines(std::string_view bytes, std::vector<std::string_view>& lines);

// Every line followed by CR LF; no lines give CR LF alone.
std::string joinListingText(const std::vector<std::string>& lines);

// Reads a whole file; false with the system's reason when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason);
