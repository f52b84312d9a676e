#pragma once

#include "tape.h"

#include <string>
#include <vector>

// Where a listing came from, for TZX's archive-info block. Empty texts are left out.
struct ArchiveNotes {
    std::string title;
    std::string publisher;
    std::string year;
    std::string comment;
};

// A TZX text holds at most 255 bytes (its length is one byte).
constexpr std::size_t kMaxArchiveText = 255;

// Why the notes cannot be stored: a text too long, or a year that is not a number. Empty when fine.
std::string archiveNotesProblem(const ArchiveNotes& notes);

// The notes that are not empty, in the order TZX numbers them.
std::vector<ArchiveText> archiveTexts(const ArchiveNotes& notes);
