#pragma once

#include "file_read.h"

#include <cstddef>
#include <span>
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
// The same for at most most lines from byte from on, for a caller that takes a
// long listing a chunk at a time; gives where the next chunk starts.
std::size_t findListingLinesFrom(std::string_view bytes, std::size_t from, std::size_t most,
                                 std::vector<std::string_view>& lines);
// How many lines findListingLines finds from byte from on.
std::size_t countListingLines(std::string_view bytes, std::size_t from = 0);

// Every line followed by CR LF; no lines give CR LF alone.
std::string joinListingViews(std::span<const std::string_view> lines);
std::string joinListingText(const std::vector<std::string>& lines);

// The lines the listing reader would find and the longest, counted as the
// bytes arrive, so a reader can stop at a limit without reading on.
struct ListingShape {
    std::size_t lines = 0;
    std::size_t longest = 0;
    std::size_t openLine = 0; // length of the line not yet ended
    void add(std::string_view chunk);
};

// A byte-order mark at the very start of a listing file (Notepad writes one).
enum class TextMark { None, Utf8, Utf16 };
TextMark textMarkOf(std::string_view bytes);

// Skips a UTF-8 mark at the start of bytes (note then says so) and refuses
// UTF-16 text with the reason.
bool takeTextMark(std::string& bytes, std::string& note, std::string& reason);
