/*
 * Turns the names given for a listing into one run of bytes. Page images are recognised first, as
 * one batch, into a map keyed by file name; loading then looks each name up in that map and reads
 * it as a text file when it has no entry. As pages are joined, the marks kept for recognised lines
 * are shifted to the line numbers of the whole listing, so the map has to be filled before the
 * first load.
 */
#include "listing_source.h"

#include "windows_1252.h"
#include "listing_file.h"
#include "listing_input.h"
#include "page_image.h"
#include "page_recognition.h"

#include <algorithm>
#include <thread>

namespace {

// A text file taken as it is goes straight into bytes, whose storage is
// reused from one listing to the next.
bool loadOne(const std::string& name, bool utf8Input, const PageTexts& pages, std::string& bytes, std::string& reason,
             std::vector<std::string>& notes)
{
    std::string note;
    // Passes ok through, so a read can be noted and tested in one expression. After a failed read
    // the note is dropped and the reason alone stands.
    const auto noted = [&](bool ok) {
        if (ok && !note.empty())
            notes.push_back(name + ": " + note);
        return ok;
    };
    // An entry decides the matter even when its recognition failed: the image file is never read
    // as text instead.
    if (const auto page = pages.find(name); page != pages.end()) {
        if (const int other = page->second.otherLines; other > 0)
            notes.push_back(name + ": " + std::to_string(other) + (other == 1 ? " line" : " lines")
                            + " of other text left out");
        bytes = page->second.bytes;
        reason = page->second.reason;
        return page->second.read;
    }
    std::string text;
    if (!utf8Input)
        return noted(readListingInput(name, bytes, reason, note));
    if (!noted(readListingInput(name, text, reason, note)))
        return false;
    bytes = windows1252FromUtf8(text);
    return true;
}

// A recognised page's lines stand one to one as listing lines: none is blank
// and none holds a line end.
void appendDoubts(const PageTexts& pages, const std::string& name, std::size_t firstLine, ListingOptions& options)
{
    const auto page = pages.find(name);
    if (page == pages.end())
        return;
    const PageText& text = page->second;
    // Text files add no marks, so the vectors may be shorter than the lines already joined. A text
    // file of 12 lines followed by an image of 3 pads them to 12, then grows them to 15, and index
    // 12 is the image's first line.
    options.doubtful.resize(firstLine, false);
    options.doubtful.insert(options.doubtful.end(), text.doubtful.begin(), text.doubtful.end());
    options.textAfterChecksum.resize(firstLine, false);
    options.textAfterChecksum.insert(options.textAfterChecksum.end(), text.textAfterChecksum.begin(),
                                     text.textAfterChecksum.end());
    options.secondReadings.resize(firstLine);
    options.secondReadings.insert(options.secondReadings.end(), text.secondReadings.begin(), text.secondReadings.end());
}

// The page image was opened but its only page, or every page, failed in recognition.
bool recognitionFailed(const PageTexts& pages, const std::string& name)
{
    const auto page = pages.find(name);
    // An image that could not be opened has a reason but no unread pages, so it does not count
    // here and stops the whole listing.
    return page != pages.end() && !page->second.read && !page->second.unreadPages.empty();
}

// An entry "page 3: why" of scan.pdf becomes "scan.pdf page 3: why".
void noteUnreadPages(const PageTexts& pages, const std::string& name, std::vector<std::string>& unread)
{
    const auto page = pages.find(name);
    if (page == pages.end())
        return;
    for (const std::string& missing : page->second.unreadPages)
        unread.push_back(std::string(name).append(" ").append(missing));
}

// Each page image named once, in the order first named.
std::vector<std::string> pageImagesOf(const std::vector<std::string>& names)
{
    std::vector<std::string> images;
    for (const std::string& name : names) {
        // A name given twice must be recognised once: the texts are keyed by name, so a second
        // pass would append the same lines to the same entry again.
        if (isPageImageName(name) && std::find(images.begin(), images.end(), name) == images.end())
            images.push_back(name);
    }
    return images;
}

void noteUnreadPage(const RecognisedPage& page, const std::string& name, PageText& text)
{
    // Pages are counted from 0 in the recognition result and from 1 in messages: index 2 gives
    // "page 3". The first failure sets the file's reason; later ones are added to the unread pages
    // alone.
    std::string why = "page " + std::to_string(page.page + 1);
    why.append(": ").append(page.reason);
    // A PDF's page is named even when it is the only one read.
    if (text.reason.empty())
        text.reason = page.fileOpened && isPdfName(name) ? why : page.reason;
    if (page.fileOpened)
        text.unreadPages.push_back(std::move(why));
}

void takeReadPage(const RecognisedPage& page, PageText& text)
{
    text.read = true; // when one page of it was: its reason then stays unused
    text.otherLines += static_cast<int>(page.otherText.size());
    for (const RecognisedLine& line : page.lines) {
        // Each line kept adds one line feed to the bytes and one entry to each of the three
        // vectors, so index n describes line n. Skipping a blank line in one of them alone would
        // shift every mark after it.
        if (isBlankLine(line.text))
            continue;
        text.bytes.append(line.text).append("\n");
        text.doubtful.push_back(line.doubtful);
        text.textAfterChecksum.push_back(line.textAfterChecksum);
        text.secondReadings.push_back(line.second);
    }
}

} // namespace

PageTexts recognisePageImages(const std::vector<std::string>& names, int workers, const std::vector<int>& pdfPages)
{
    const std::vector<std::string> images = pageImagesOf(names);
    PageTexts texts;
    if (images.empty())
        return texts;
    RecognitionControl control;
    // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
    control.workers = workers > 0 ? workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (const std::string& image : images) {
        // Every image gets its own entry, left empty when it is not a PDF, so that the entries
        // stay in step with images. Page 1 of the command line becomes 0 here.
        std::vector<int>& chosen = control.pages.emplace_back();
        if (isPdfName(image))
            for (int page : pdfPages)
                chosen.push_back(page - 1);
    }
    for (const RecognisedPage& page : recognisePages(images, control).pages) {
        const std::string& name = images[static_cast<std::size_t>(page.file)];
        if (page.read)
            takeReadPage(page, texts[name]);
        else
            noteUnreadPage(page, name, texts[name]);
    }
    return texts;
}

bool loadListing(const std::vector<std::string>& names, bool utf8Input, const PageTexts& pages, std::string& bytes,
                 ListingOptions& options, std::string& reason, std::vector<std::string>& notes,
                 std::vector<std::string>& unread)
{
    // The caller may pass the same options for listing after listing, so marks of the one before
    // must go. notes is left alone and keeps growing.
    options.doubtful.clear();
    options.textAfterChecksum.clear();
    options.secondReadings.clear();
    unread.clear();
    // A single name is loaded straight into bytes, without the joining copy. Here a failed
    // recognition fails the listing, as there are no other pages to keep.
    if (names.size() == 1) {
        if (loadOne(names.front(), utf8Input, pages, bytes, reason, notes)) {
            appendDoubts(pages, names.front(), 0, options);
            noteUnreadPages(pages, names.front(), unread);
            return true;
        }
        reason = names.front() + ": " + reason;
        return false;
    }
    bytes.clear();
    std::string page;
    std::vector<std::string_view> linesBefore;
    bool taken = false;
    for (const std::string& name : names) {
        if (!loadOne(name, utf8Input, pages, page, reason, notes)) {
            reason.insert(0, name + ": ");
            if (!recognitionFailed(pages, name))
                return false;
            unread.push_back(reason);
            continue;
        }
        taken = true;
        noteUnreadPages(pages, name, unread);
        // Without this, the last line of one page and the first of the next would run together. A
        // lone carriage return counts as a line end too, and an empty start gets no line feed,
        // which would add a blank line.
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            bytes += '\n';
        // Counted before the page is appended, since the count is the index of its first line. A
        // text file has no marks to place, so the count is skipped for it and appendDoubts returns
        // without using the old one.
        if (pages.count(name) != 0)
            findListingLines(bytes, linesBefore);
        appendDoubts(pages, name, linesBefore.size(), options);
        bytes += page;
    }
    if (taken)
        return true;
    // Every name failed in recognition, so each left an entry. The first becomes the reason and is
    // taken out, so that it is not reported twice.
    reason = unread.front();
    unread.erase(unread.begin());
    return false;
}
