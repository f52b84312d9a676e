#pragma once

#include "reading_notes.h"

#include <functional>
#include <vector>

class QPlainTextEdit;

// Puts lines in place of count editor lines from first (before line first
// when count is 0), as one step for Undo; each new line keeps its reading,
// and Undo and Redo bring back the readings of the lines they bring back.
// undone runs after either, with whether the lines are gone again.
void replaceListingLines(QPlainTextEdit& editor, int first, int count, const std::vector<LineReading>& lines,
                         const std::function<void(bool undone)>& undone);
