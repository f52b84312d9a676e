#pragma once

#include "listing_view.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Listing files checked where they lie in memory: the lines are views into
// a file's bytes, so none is copied, and an autocorrected line is kept
// beside them. One view serves file after file, keeping its storage.
class ListingBytesView : public ListingView {
public:
    explicit ListingBytesView(bool lineNumberCheck);

    // Drops the listing before; bytes must outlive the use of its lines.
    void setListing(std::string_view bytes);

    int lineCount() override;
    std::string lineText(int i) override;
    std::string_view lineBytes(int i, std::string& scratch) override;
    bool lineNumberCheckOn() override;
    void clearMarks() override {}
    void markRange(int, int, Colour) override {}
    void setStatus(const std::string&) override {}
    void setImageCommandsEnabled(bool) override {}
    void showInfo(const std::string&, const std::string&) override {}
    void replaceLine(int i, const std::string& text) override;

private:
    std::vector<std::string_view> lines_;
    std::deque<std::string> replaced_; // a deque keeps its strings in place as it grows
    bool numberCheck_;
};
