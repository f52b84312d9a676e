#pragma once

#include "page_picture.h"

#include <string>
#include <vector>

// One line that recognition read on a page: its text in Windows-1252 bytes
// and where it stands on the page image, in the image's pixels.
struct RecognisedLine {
    std::string text;
    QRect box;
};

struct RecognisedPage {
    QImage image;
    std::vector<RecognisedLine> lines;
};

// What a recognition hands to the window: every page, in the order given.
// An empty failure means the pages were read.
struct Recognition {
    std::vector<RecognisedPage> pages;
    std::string failure;
};

// The listing a recognition gives: every recognised line that holds
// something, pages one after another.
std::vector<std::string> recognisedListing(const Recognition& recognition);

// The pages as the page pane shows them, each line box numbered as its line
// stands in recognisedListing.
std::vector<PagePicture> recognisedPictures(const Recognition& recognition);
