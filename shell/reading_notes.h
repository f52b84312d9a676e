#pragma once

#include <string>
#include <vector>

class QTextDocument;

// What recognition said of one listing line.
struct LineReading {
    std::string text; // Windows-1252, as recognised
    bool doubtful = false;
};

// Keeps reading i with the editor's line i, so that it follows its line when
// lines are inserted or removed above it.
void keepReadings(QTextDocument& document, const std::vector<LineReading>& readings);

// The doubts for a check of these lines (the editor's, as the view reads
// them), by index. A line stays in doubt while it reads as recognised,
// look-alikes aside: the autocorrection leaves the doubt, a value the user
// typed over ends it, as the user has compared the line with the page.
std::vector<bool> keptDoubts(const QTextDocument& document, const std::vector<std::string>& lines);
