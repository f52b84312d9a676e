#pragma once

#include "listing_check.h"
#include "listing_view.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTextBlock;
class QTextDocument;

// What recognition said of one listing line.
struct LineReading {
    std::string text; // Windows-1252, as recognised
    bool doubtful = false;
    std::optional<SecondReading> second; // when the line was read again
    bool textAfterChecksum = false;
    int page = -1; // the page it was read on, counted among the pages shown
};

// Keeps reading i with the editor's line i, so that it follows its line when
// lines are inserted or removed above it.
void keepReadings(QTextDocument& document, const std::vector<LineReading>& readings);

// The reading kept with each line of the document; none for a line typed.
using ReadingNotes = std::vector<std::optional<LineReading>>;
ReadingNotes readingNotes(const QTextDocument& document);
// Puts notes back on the document's lines, first line first.
void setReadingNotes(QTextDocument& document, const ReadingNotes& notes);

// The doubts and second readings for a check of these lines (the editor's,
// as the view reads them), put into options by index, as moltara-check puts
// a page's. A line keeps them while its values read as recognised,
// look-alikes aside: the autocorrection leaves them, a value the user typed
// over ends them, as the user has compared the line with the page.
void keptReadings(const QTextDocument& document, const std::vector<std::string>& lines, ListingOptions& options);

// The same for one line, as the autocheck asks it: whether block, which now
// reads as line, keeps a reading in doubt or text after its checksum.
LineNote keptNote(const QTextBlock& block, std::string_view line);
