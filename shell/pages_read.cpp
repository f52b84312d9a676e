#include "pages_read.h"

#include "page_recognition.h"

std::vector<LineReading> recognisedReadings(const PagesRead& recognition)
{
    std::vector<LineReading> readings;
    for (const ShownPage& page : recognition.pages) {
        for (const ShownLine& line : page.lines) {
            if (!isBlankLine(line.text))
                readings.push_back({line.text, line.doubtful, line.second});
        }
    }
    return readings;
}

std::vector<PagePicture> recognisedPictures(const PagesRead& recognition)
{
    std::vector<PagePicture> pictures;
    int listingLine = 0;
    for (const ShownPage& page : recognition.pages) {
        PagePicture picture{page.image, {}};
        for (const ShownLine& line : page.lines) {
            if (!isBlankLine(line.text))
                picture.lines.push_back({listingLine++, line.box});
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}
