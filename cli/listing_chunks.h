#pragma once

#include "listing_check.h"

#include <string_view>
#include <vector>

// A listing's lines found in its bytes a chunk at a time as the check takes
// them: a file of millions of lines never has a view of each at once.
class ListingChunks : public ListingLines {
public:
    // The views go into storage, which a caller checking many listings reuses.
    ListingChunks(std::string_view bytes, std::vector<std::string_view>& storage)
        : bytes_(bytes)
        , chunk_(storage)
    {
    }
    std::span<const std::string_view> next() override;
    std::size_t count() override;
    std::string_view rest() override { return bytes_.substr(at_); }
    void passOver(std::size_t bytes, std::size_t lines) override;

private:
    std::string_view bytes_;
    std::vector<std::string_view>& chunk_;
    std::size_t at_ = 0;     // where the next chunk starts
    std::size_t handed_ = 0; // lines handed over so far
};
