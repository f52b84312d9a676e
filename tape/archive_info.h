#pragma once

#include "image_settings.h"
#include "tape.h"

#include <string>
#include <vector>

// A TZX text holds at most 255 bytes (its length is one byte).
constexpr std::size_t kMaxArchiveText = 255;

// Why the notes cannot be stored: a text too long, or a year that is not a number. Empty when fine.
std::string archiveNotesProblem(const ArchiveNotes& notes);

// The notes that are not empty, in the order TZX numbers them.
std::vector<ArchiveText> archiveTexts(const ArchiveNotes& notes);
