#include "listing_text.h"

#include "editor_lines.h"
#include "listing_file.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <vector>

namespace {

// The editor is hidden while a file is read into it or written from it.
class HiddenEditor {
public:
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
    return dialogs.messageBox("File exists!", "Overwrite existing file?", MessageIcon::Question,
                              MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

std::string beyondTheLimits(const std::vector<std::string>& lines)
{
    if (lines.size() > kMaxListingTextLines)
        return "more than " + std::to_string(kMaxListingTextLines) + " lines, too many for a listing";
    const auto tooLong = [](const std::string& line) { return line.size() > kMaxListingTextLineLength; };
    if (std::any_of(lines.begin(), lines.end(), tooLong))
        return "a line is longer than " + std::to_string(kMaxListingTextLineLength)
            + " characters, too long for a listing";
    return {};
}

bool readListingLines(const std::string& path, std::vector<std::string>& lines, std::string& reason)
{
    std::string bytes;
    if (!readWholeFile(path, bytes, reason))
        return false;
    lines = splitListingText(bytes);
    reason = beyondTheLimits(lines);
    return reason.empty();
}

} // namespace

bool loadListingText(QPlainTextEdit& editor, const std::string& path, Dialogs& dialogs)
{
    HiddenEditor hidden(editor);
    std::vector<std::string> lines;
    std::string reason;
    if (!readListingLines(path, lines, reason)) {
        dialogs.messageBox("Error", "Could not read " + path + ": " + reason, MessageIcon::Warning,
                           MessageButtons::Ok);
        return false;
    }
    editor.clear();
    setEditorLines(editor, lines);
    return true;
}

bool saveListingText(QPlainTextEdit& editor, const std::string& path, bool askBeforeOverwrite,
                     Dialogs& dialogs, FileLayer& files)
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
    editor.document()->setModified(false);
    return true;
}
