/*
 * Implements ListingView without a widget: reads are answered from public fields a test fills in
 * beforehand, and calls that would change the window are kept in fields it inspects afterwards.
 * The lines and marks show the present state, while the other records only grow.
 */
#pragma once

#include "listing_view.h"

#include <string>
#include <vector>

// The window as the autocheck sees it: holds the lines in memory and records
// what the autocheck tells it.
struct Mark {
    int line;
    int count;
    Colour colour;
};

class FakeListingView : public ListingView {
public:
    explicit FakeListingView(std::vector<std::string> listing = {})
        : lines(std::move(listing))
    {
    }

    int lineCount() override { return static_cast<int>(lines.size()); }
    std::string lineText(int i) override
    {
        // Recorded before the range check, so a read past the end is logged too, and gives an
        // empty line.
        linesRead.push_back(i);
        return i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : std::string();
    }
    bool lineNumberCheckOn() override { return checkBox; }
    void clearMarks() override
    {
        // Only marks made since the last clear remain; the counter shows that a clear took place
        // even when there was nothing to remove.
        marks.clear();
        ++clears;
    }
    void markRange(int i, int count, Colour colour) override { marks.push_back({i, count, colour}); }
    void setStatus(const std::string& text) override { statusHistory.push_back(text); }
    void setImageCommandsEnabled(bool enabled) override { imageCommands.push_back(enabled); }
    void showInfo(const std::string& caption, const std::string& text) override
    {
        infos.push_back(caption + "|" + text);
    }
    void replaceLine(int i, const std::string& text) override
    {
        // Unlike lineText, this needs i to be an existing line.
        lines[static_cast<std::size_t>(i)] = text;
        replaced.push_back(i);
    }

    LineNote lineNote(int i, std::string_view) override
    {
        // notes may be shorter than lines; a line without an entry gets a default note.
        return i < static_cast<int>(notes.size()) ? notes[static_cast<std::size_t>(i)] : LineNote{};
    }

    std::string status() const { return statusHistory.empty() ? std::string() : statusHistory.back(); }

    std::vector<std::string> lines;
    bool checkBox = true;
    std::vector<int> linesRead;
    std::vector<Mark> marks;
    int clears = 0;
    std::vector<std::string> statusHistory;
    std::vector<bool> imageCommands;
    std::vector<std::string> infos;
    std::vector<int> replaced;
    std::vector<LineNote> notes; // by line, as recognition left them
};
