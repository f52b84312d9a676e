#pragma once

#include "listing_view.h"

#include <string>
#include <vector>

// A listing held in memory, checked without a window. Autocorrected lines
// are replaced in place, so the lines can be written back afterwards.
class MemoryListingView : public ListingView {
public:
    MemoryListingView(std::vector<std::string> listing, bool lineNumberCheck);

    int lineCount() override;
    std::string lineText(int i) override;
    std::string_view lineBytes(int i, std::string& scratch) override;
    bool lineNumberCheckOn() override;
    void clearMarks() override;
    void markRange(int i, int count, Colour colour) override;
    void setStatus(const std::string& text) override;
    void setImageCommandsEnabled(bool enabled) override;
    void showInfo(const std::string& caption, const std::string& text) override;
    void replaceLine(int i, const std::string& text) override;

    std::vector<std::string> lines;
    bool numberCheck;
    // The last status text and mark, as the window would show them.
    std::string status;
    int markLine = -1;
    int markLength = 0;
    Colour markColour = kBlack;
};
