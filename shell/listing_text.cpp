/*
 * Moves a listing between a text file and the editor. Loading reads, checks and splits the file
 * into local lines first and touches the editor only once that has succeeded; saving joins the
 * editor's lines and hands them to the file layer in one call. Both keep the editor hidden until
 * they return, so their message boxes open while it is still hidden.
 */
#include "listing_text.h"

#include "editor_lines.h"
#include "listing_file.h"

#include <QPlainTextEdit>

#include <vector>

namespace {

// The editor is hidden while a file is read into it or written from it.
class HiddenEditor {
public:
    // Focus is read before the body hides the editor: a hidden widget loses it, and the destructor
    // could not tell whether to give it back.
    explicit HiddenEditor(QPlainTextEdit& editor)
        : editor_(editor)
        , hadFocus_(editor.hasFocus())
    {
        editor_.hide();
    }
    ~HiddenEditor()
    {
        editor_.show();
        if (hadFocus_)
            editor_.setFocus();
    }
    HiddenEditor(const HiddenEditor&) = delete;
    HiddenEditor& operator=(const HiddenEditor&) = delete;

private:
    QPlainTextEdit& editor_;
    bool hadFocus_;
};

bool mayOverwrite(const std::string& path, bool ask, Dialogs& dialogs, FileLayer& files)
{
    if (!ask || files.fileSize(path) <= 0)
        return true;
    return dialogs.messageBox("File exists!", "Overwrite existing file?", MessageIcon::Question, MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

// Both limits are inclusive: 200000 lines pass, 200001 do not. An empty answer means the shape is
// within them.
std::string beyondTheLimits(const ListingShape& shape)
{
    if (shape.lines > kMaxListingTextLines)
        return "more than " + std::to_string(kMaxListingTextLines) + " lines, too many for a listing";
    if (shape.longest > kMaxListingTextLineLength)
        return "a line is longer than " + std::to_string(kMaxListingTextLineLength)
            + " characters, too long for a listing";
    return {};
}

// Stops at the first chunk that passes a limit; only regular files, so a FIFO
// or a device never holds the window.
bool readListingLines(const std::string& path, std::vector<std::string>& lines, std::string& reason, std::string& note)
{
    std::string bytes;
    ListingShape shape;
    ReadRules rules;
    rules.regularOnly = true;
    rules.stop = [&](std::string_view chunk) {
        shape.add(chunk);
        return beyondTheLimits(shape);
    };
    // The mark is looked for only after a successful read; on either failure lines is left
    // untouched.
    if (!readWholeFile(path, bytes, reason, rules) || !takeTextMark(bytes, note, reason))
        return false;
    lines = splitListingText(bytes);
    return true;
}

} // namespace

bool loadListingText(QPlainTextEdit& editor, const std::string& path, Dialogs& dialogs, std::string* note)
{
    HiddenEditor hidden(editor);
    std::vector<std::string> lines;
    std::string reason, marked;
    // Cleared before the read, so a failed load leaves no earlier note behind.
    if (note)
        note->clear();
    if (!readListingLines(path, lines, reason, marked)) {
        dialogs.messageBox("Error", "Could not read " + path + ": " + reason, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    editor.clear();
    setEditorLines(editor, lines);
    if (note && !marked.empty())
        *note = "Skipped the UTF-8 byte-order mark at the start of the file";
    return true;
}

bool saveListingText(QPlainTextEdit& editor, const std::string& path, bool askBeforeOverwrite, Dialogs& dialogs,
                     FileLayer& files)
{
    HiddenEditor hidden(editor);
    if (!mayOverwrite(path, askBeforeOverwrite, dialogs, files) || path.empty())
        return false;
    std::string reason;
    if (!files.writeFile(path, joinListingText(editorLines(editor)), reason)) {
        dialogs.messageBox("Error", "Could not write " + path + ": " + reason, MessageIcon::Warning,
                           MessageButtons::Ok);
        return false;
    }
    // Reached only after a successful write; a failed one leaves the modified flag as it was.
    editor.document()->setModified(false);
    return true;
}
