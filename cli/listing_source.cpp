#include "listing_source.h"

#include "windows_1252.h"
#include "listing_input.h"
#include "page_image.h"
#include "page_recognition.h"

namespace {

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// Every page of the image, its blank lines dropped.
bool recognisedText(const std::string& name, std::string& bytes, std::string& reason)
{
    bytes.clear();
    for (const RecognisedPage& page : recognisePages({name}).pages) {
        if (!page.read) {
            reason = page.reason;
            return false;
        }
        for (const RecognisedLine& line : page.lines) {
            if (!isBlank(line.text))
                bytes.append(line.text).append("\n");
        }
    }
    return true;
}

// A text file taken as it is goes straight into bytes, whose storage is
// reused from one listing to the next.
bool loadOne(const std::string& name, bool utf8Input, std::string& bytes, std::string& reason)
{
    if (isPageImageName(name))
        return recognisedText(name, bytes, reason);
    std::string text;
    if (!utf8Input)
        return readListingInput(name, bytes, reason);
    if (!readListingInput(name, text, reason))
        return false;
    bytes = windows1252FromUtf8(text);
    return true;
}

} // namespace

bool loadListing(const std::vector<std::string>& names, bool utf8Input, std::string& bytes,
                 std::string& reason)
{
    if (names.size() == 1) {
        if (loadOne(names.front(), utf8Input, bytes, reason))
            return true;
        reason = names.front() + ": " + reason;
        return false;
    }
    bytes.clear();
    std::string page;
    for (const std::string& name : names) {
        if (!loadOne(name, utf8Input, page, reason)) {
            reason = name + ": " + reason;
            return false;
        }
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            bytes += '\n';
        bytes += page;
    }
    return true;
}
