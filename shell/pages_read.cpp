#include "pages_read.h"

#include <string_view>

namespace {

// As moltara-check reads a page: a line of blanks is no listing line.
bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

} // namespace

std::vector<std::string> recognisedListing(const PagesRead& recognition)
{
    std::vector<std::string> lines;
    for (LineReading& reading : recognisedReadings(recognition))
        lines.push_back(std::move(reading.text));
    return lines;
}

std::vector<LineReading> recognisedReadings(const PagesRead& recognition)
{
    std::vector<LineReading> readings;
    for (const ShownPage& page : recognition.pages) {
        for (const ShownLine& line : page.lines) {
            if (!isBlank(line.text))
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
            if (!isBlank(line.text))
                picture.lines.push_back({listingLine++, line.box});
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}
