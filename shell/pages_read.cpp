/*
 * Turns what a recognition read into a flat list of line readings, page pictures with numbered
 * boxes, and a sentence for the user. All three functions walk pages and lines in the same order
 * and skip blank lines by the same test, so reading n, box n and the count in the note speak of
 * the same lines. A change to that test or order has to be made in all three.
 */
#include "pages_read.h"

#include "continued_page.h"
#include "page_recognition.h"
#include "status_line.h"

std::vector<LineReading> recognisedReadings(const PagesRead& recognition)
{
    std::vector<LineReading> readings;
    for (std::size_t p = 0; p < recognition.pages.size(); ++p) {
        for (const ShownLine& line : recognition.pages[p].lines) {
            if (!isBlankLine(line.text))
                readings.push_back(
                    {line.text, line.doubtful, line.second, line.textAfterChecksum, static_cast<int>(p)});
        }
    }
    return readings;
}

std::vector<PagePicture> recognisedPictures(const PagesRead& recognition)
{
    std::vector<PagePicture> pictures;
    int listingLine = 0;
    for (const ShownPage& page : recognition.pages) {
        PagePicture picture{page.image, {}, page.otherText};
        for (const ShownLine& line : page.lines) {
            // The number runs on across pages and blank lines take none: after two filled lines
            // and a blank one on the first page, the second page starts at 2.
            if (!isBlankLine(line.text))
                picture.lines.push_back({listingLine++, line.box, line.corners});
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

QString recognitionNote(const PagesRead& recognition, const QString& names)
{
    int taken = 0, other = 0;
    std::string first;
    for (const ShownPage& page : recognition.pages) {
        other += static_cast<int>(page.otherText.size());
        for (const ShownLine& line : page.lines) {
            if (isBlankLine(line.text))
                continue;
            if (taken++ == 0)
                first = line.text;
        }
    }
    QString note = QString("Recognised %1 from %2").arg(counted(taken, "line"), names);
    if (other > 0)
        note += QString(", %1 of other text left out").arg(counted(other, "line"));
    if (const int start = continuedFromLine(first); start > 0)
        note += QString("; %1 starts at listing line %2: add the pages before it").arg(names).arg(start);
    return note;
}
