/*
 * Serves lines as views, either into the caller's bytes or into replaced_, which owns the
 * rewritten ones.
 */
#include "listing_bytes_view.h"

#include "listing_file.h"

ListingBytesView::ListingBytesView(bool lineNumberCheck)
    : numberCheck_(lineNumberCheck)
{
}

void ListingBytesView::setListing(std::string_view bytes)
{
    // The views are renewed first, so none points into replaced_ when it is cleared.
    findListingLines(bytes, lines_);
    replaced_.clear();
}

int ListingBytesView::lineCount()
{
    return static_cast<int>(lines_.size());
}

std::string ListingBytesView::lineText(int i)
{
    std::string unused;
    return std::string(lineBytes(i, unused));
}

std::string_view ListingBytesView::lineBytes(int i, std::string&)
{
    if (i < 0 || i >= lineCount())
        return {};
    return lines_[static_cast<std::size_t>(i)];
}

bool ListingBytesView::lineNumberCheckOn()
{
    return numberCheck_;
}

// Line 0 of an empty listing is examined too; replacing it makes it a line.
void ListingBytesView::replaceLine(int i, const std::string& text)
{
    if (i < 0)
        return;
    if (i >= lineCount())
        lines_.resize(static_cast<std::size_t>(i) + 1);
    replaced_.push_back(text);
    lines_[static_cast<std::size_t>(i)] = replaced_.back();
}
