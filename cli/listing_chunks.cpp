/*
 * Walks through a listing's bytes, moving the offset and the count of lines handed over forward
 * together.
 */
#include "listing_chunks.h"

#include "listing_file.h"

namespace {

// 64 KB of views at a time.
constexpr std::size_t kChunkLines = 4096;

} // namespace

std::span<const std::string_view> ListingChunks::next()
{
    at_ = findListingLinesFrom(bytes_, at_, kChunkLines, chunk_);
    handed_ += chunk_.size();
    return chunk_;
}

std::size_t ListingChunks::count()
{
    return handed_ + countListingLines(bytes_, at_);
}

// bytes is a distance from at_, not an offset into the listing.
void ListingChunks::passOver(std::size_t bytes, std::size_t lines)
{
    at_ += bytes;
    handed_ += lines;
}
