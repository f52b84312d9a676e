#pragma once

#include "dialogs.h"
#include "file_layer.h"

#include <cstddef>
#include <string>

class QPlainTextEdit;

inline constexpr const char* kTextFilter = "Text files | *.txt";

// The editor crawls on files far beyond any listing (at most 6553 lines of
// some 30 characters); such a file is refused whole, never cut.
inline constexpr std::size_t kMaxListingTextLines = 200000;
inline constexpr std::size_t kMaxListingTextLineLength = 4096;

// Replaces the editor's text with the file's listing lines. A file that
// cannot be read, is not a regular file, is UTF-16 text or holds more lines or
// longer ones than the limits above (found while reading) is reported and
// leaves the editor as it was. A UTF-8 byte-order mark at the start is
// skipped, and note, when given, says so. True when loaded.
bool loadListingText(QPlainTextEdit& editor, const std::string& path, Dialogs& dialogs, std::string* note = nullptr);

// Writes every editor line followed by CR LF, replacing the file only once
// all of it is written. Asks before overwriting a file of 1 byte or more,
// reports a failure, and stays silent for the empty path. True when written.
bool saveListingText(QPlainTextEdit& editor, const std::string& path, bool askBeforeOverwrite, Dialogs& dialogs,
                     FileLayer& files);
