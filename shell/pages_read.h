#pragma once

#include "page_picture.h"
#include "reading_notes.h"

#include <QString>

#include <string>
#include <vector>

// One line that recognition read on a page: its text in Windows-1252 bytes
// and where it stands on the page image, in the image's pixels.
struct ShownLine {
    std::string text;
    QRect box;
    bool doubtful = false;               // its reading is in doubt
    std::optional<SecondReading> second; // when it was read again
    bool textAfterChecksum = false;
    QPolygonF corners; // of its box, as it stands on the page image
};

struct ShownPage {
    QImage image;
    std::vector<ShownLine> lines;
    std::vector<QPolygonF> otherText; // lines left out of the listing, as corners
    int file = 0;                     // index into the paths read
    int page = 0;                     // counted from 0 within its file
};

// What a recognition hands to the window: every page, in the order given.
// An empty failure means the pages were read.
struct PagesRead {
    std::vector<ShownPage> pages;
    std::string failure;
};

// The listing a recognition gives: every recognised line that holds
// something, pages one after another, with what recognition said of each.
std::vector<LineReading> recognisedReadings(const PagesRead& recognition);

// The pages as the page pane shows them, each line box numbered as its line
// stands in recognisedReadings.
std::vector<PagePicture> recognisedPictures(const PagesRead& recognition);

// What the window says of a recognition: the lines taken, the other text
// left out, and a listing whose first page starts past line 1.
QString recognitionNote(const PagesRead& recognition, const QString& names);
