#pragma once

#include "colour.h"

#include <string>
#include <string_view>

// What the autocheck sees of the window: the editor's lines, the line-number
// check box, the marks, the status bar and the image commands.
// A recognised line whose reading stays in doubt, or that holds text after
// its checksum, is not to pass as it reads.
struct LineNote {
    bool inDoubt = false;
    bool textAfterChecksum = false;
};

class ListingView {
public:
    virtual ~ListingView() = default;

    // 0 for an empty editor; a final line break adds one empty line.
    virtual int lineCount() = 0;
    // Line i without its line break; empty for line 0 of an empty editor.
    virtual std::string lineText(int i) = 0;
    // Line i as lineText gives it, valid until the next call on the view. A view
    // that holds its lines in memory hands them out without copying; others
    // keep the copy in scratch.
    virtual std::string_view lineBytes(int i, std::string& scratch)
    {
        scratch = lineText(i);
        return scratch;
    }
    // What recognition left on line i, which reads as text: typed lines have no note.
    virtual LineNote lineNote(int /*i*/, std::string_view /*text*/) { return {}; }
    virtual bool lineNumberCheckOn() = 0;
    virtual void clearMarks() = 0;
    // Colours count characters from the start of line i, a line break counting as one.
    virtual void markRange(int i, int count, Colour colour) = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual void setImageCommandsEnabled(bool enabled) = 0;
    virtual void showInfo(const std::string& caption, const std::string& text) = 0;
    // Replaces the text of line i as one undoable edit (used by the autocorrection).
    virtual void replaceLine(int i, const std::string& text) = 0;
};
