#pragma once

#include "listing_view.h"

#include <string>

// A listing view holding just line index, to judge a candidate line by the
// same checks as the listing's own lines.
class OneLineView : public ListingView {
public:
    OneLineView(int index, std::string text, bool lineNumberCheck);

    int lineCount() override;
    std::string lineText(int i) override;
    bool lineNumberCheckOn() override;
    void clearMarks() override {}
    void markRange(int, int, Colour) override {}
    void setStatus(const std::string&) override {}
    void setImageCommandsEnabled(bool) override {}
    void showInfo(const std::string&, const std::string&) override {}
    void replaceLine(int i, const std::string& text) override;

private:
    int index_;
    std::string text_;
    bool numberCheck_;
};
