/*
 * Serves a vector of strings as a listing view, so that a check can run without a window. Reading
 * outside the lines gives empty text, and the latest status and mark stay in fields for the caller
 * to look at.
 */
#include "memory_listing_view.h"

MemoryListingView::MemoryListingView(std::vector<std::string> listing, bool lineNumberCheck)
    : lines(std::move(listing)), numberCheck(lineNumberCheck)
{
}

int MemoryListingView::lineCount()
{
    return static_cast<int>(lines.size());
}

std::string MemoryListingView::lineText(int i)
{
    if (i < 0 || i >= lineCount())
        return {};
    return lines[static_cast<std::size_t>(i)];
}

std::string_view MemoryListingView::lineBytes(int i, std::string&)
{
    if (i < 0 || i >= lineCount())
        return {};
    // The view points into the stored line, so the scratch buffer is not needed; it must not be
    // used after that line is replaced or the vector grows.
    return lines[static_cast<std::size_t>(i)];
}

bool MemoryListingView::lineNumberCheckOn()
{
    return numberCheck;
}

void MemoryListingView::clearMarks()
{
    // -1 stands for no marked line.
    markLine = -1;
    markLength = 0;
    markColour = kBlack;
}

void MemoryListingView::markRange(int i, int count, Colour colour)
{
    markLine = i;
    markLength = count;
    markColour = colour;
}

void MemoryListingView::setStatus(const std::string& text)
{
    status = text;
}

void MemoryListingView::setImageCommandsEnabled(bool) {}

void MemoryListingView::showInfo(const std::string&, const std::string&) {}

// Line 0 of an empty listing is examined too; replacing it makes it a line.
void MemoryListingView::replaceLine(int i, const std::string& text)
{
    if (i < 0)
        return;
    if (i >= lineCount())
        lines.resize(static_cast<std::size_t>(i) + 1);
    lines[static_cast<std::size_t>(i)] = text;
}
