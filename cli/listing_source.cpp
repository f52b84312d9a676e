#include "listing_source.h"

#include "windows_1252.h"
#include "listing_input.h"
#include "page_image.h"
#include "page_recognition.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// A text file taken as it is goes straight into bytes, whose storage is
// reused from one listing to the next.
bool loadOne(const std::string& name, bool utf8Input, const PageTexts& pages, std::string& bytes,
             std::string& reason)
{
    if (const auto page = pages.find(name); page != pages.end()) {
        bytes = page->second.bytes;
        reason = page->second.reason;
        return page->second.read;
    }
    std::string text;
    if (!utf8Input)
        return readListingInput(name, bytes, reason);
    if (!readListingInput(name, text, reason))
        return false;
    bytes = windows1252FromUtf8(text);
    return true;
}

// Tesseract runs up to four threads of its own per engine; with an engine on
// every processor they would only contend. The limit is read when the
// libraries are loaded, before any worker starts, and a limit the user set stays.
void limitEngineThreads(const std::vector<std::string>& images, int workers)
{
    const auto isTiff = [](const std::string& name) {
        const std::string end = name.substr(name.size() - std::min<std::size_t>(name.size(), 5));
        return end.find(".tif") != std::string::npos || end.find(".TIF") != std::string::npos;
    };
    if (workers > 1 && (images.size() > 1 || std::any_of(images.begin(), images.end(), isTiff)))
        ::setenv("OMP_THREAD_LIMIT", "1", 0);
}

} // namespace

PageTexts recognisePageImages(const std::vector<std::string>& names, int workers)
{
    std::vector<std::string> images;
    for (const std::string& name : names) {
        if (isPageImageName(name) && std::find(images.begin(), images.end(), name) == images.end())
            images.push_back(name);
    }
    PageTexts texts;
    if (images.empty())
        return texts;
    RecognitionControl control;
    control.workers = workers > 0 ? workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    limitEngineThreads(images, control.workers);
    for (const RecognisedPage& page : recognisePages(images, control).pages) {
        PageText& text = texts[images[static_cast<std::size_t>(page.file)]];
        if (page.page == 0)
            text.read = true;
        if (!text.read)
            continue;
        if (!page.read) {
            text = {false, {}, page.reason};
            continue;
        }
        for (const RecognisedLine& line : page.lines) {
            if (!isBlank(line.text))
                text.bytes.append(line.text).append("\n");
        }
    }
    return texts;
}

bool loadListing(const std::vector<std::string>& names, bool utf8Input, const PageTexts& pages,
                 std::string& bytes, std::string& reason)
{
    if (names.size() == 1) {
        if (loadOne(names.front(), utf8Input, pages, bytes, reason))
            return true;
        reason = names.front() + ": " + reason;
        return false;
    }
    bytes.clear();
    std::string page;
    for (const std::string& name : names) {
        if (!loadOne(name, utf8Input, pages, page, reason)) {
            reason = name + ": " + reason;
            return false;
        }
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            bytes += '\n';
        bytes += page;
    }
    return true;
}
