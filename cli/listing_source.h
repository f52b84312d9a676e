#pragma once

#include "listing_check.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The text of a page image file: its pages' lines in Windows-1252, blank lines
// dropped, or why it could not be read.
struct PageText {
    bool read = false;
    std::string bytes;
    std::string reason;
    std::vector<bool> doubtful;                               // for each line, whether its reading is in doubt
    std::vector<bool> textAfterChecksum;                      // for each line, whether text stands after its checksum
    std::vector<std::optional<SecondReading>> secondReadings; // for each line, when it was read again
    // Pages of the file that could not be recognised while others were:
    // "page N: why" (counted from 1).
    std::vector<std::string> unreadPages;
    int otherLines = 0; // lines of other text on its pages, left out of the listing
};
using PageTexts = std::map<std::string, PageText>;

// Recognises the page images among names up front, workers pages at once
// (0: one for each processor), so that the listings are then checked in order.
// Of a PDF file only pdfPages are read (counted from 1), or every page when
// there are none.
PageTexts recognisePageImages(const std::vector<std::string>& names, int workers,
                              const std::vector<int>& pdfPages = {});

// The listing bytes to check from the files named on the command line, in
// Windows-1252 as the window reads them: a page image is taken from pages; a
// text file ("-" for standard input) is read as it is, or converted from
// UTF-8 with utf8Input. Several names make one listing, page after page.
// False with the name and the reason when one cannot be read. The doubts
// and second readings of the recognised lines go into options, by listing
// line. notes gets a "NAME: what was done" line for a byte-order mark skipped.
// A page image whose recognition failed, among other pages of the listing, is
// left out and named in unread ("NAME page N: why", or "NAME: why" for a file
// of one page); the other pages are still taken.
bool loadListing(const std::vector<std::string>& names, bool utf8Input, const PageTexts& pages, std::string& bytes,
                 ListingOptions& options, std::string& reason, std::vector<std::string>& notes,
                 std::vector<std::string>& unread);
