#include "window_listing_view.h"

#include "editor_lines.h"
#include "reading_notes.h"
#include "status_line.h"
#include "text_1252.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

WindowListingView::WindowListingView(QPlainTextEdit& editor, const QCheckBox& lineNumberBox, StatusLine& status,
                                     const std::array<QAction*, 3>& imageCommands, Dialogs& dialogs)
    : editor_(editor)
    , lineNumberBox_(lineNumberBox)
    , status_(status)
    , imageCommands_(imageCommands)
    , dialogs_(dialogs)
{
}

// Enter pressed after the last listing line leaves an empty editor line
// that is no listing line. Any other empty line stays a bad line.
int WindowListingView::lineCount()
{
    const int count = editorLineCount(editor_);
    return count > 1 && editor_.document()->lastBlock().length() == 1 ? count - 1 : count;
}

std::string WindowListingView::lineText(int i)
{
    const QTextDocument* doc = editor_.document();
    lastBlock_ = doc->findBlockByNumber(i);
    lastLine_ = i;
    lastRevision_ = doc->revision();
    return blockText(lastBlock_);
}

// The autocheck asks for a line's text and then for its doubt: the block
// found for the one serves the other, once, while the document is unchanged.
LineNote WindowListingView::lineNote(int i, std::string_view text)
{
    const QTextDocument* doc = editor_.document();
    const bool found = i == lastLine_ && doc->revision() == lastRevision_;
    const QTextBlock block = found ? lastBlock_ : doc->findBlockByNumber(i);
    lastLine_ = -1;
    return keptNote(block, text);
}

bool WindowListingView::lineNumberCheckOn()
{
    return lineNumberBox_.isChecked();
}

void WindowListingView::clearMarks()
{
    clearEditorMarks(editor_);
}

void WindowListingView::markRange(int i, int count, Colour colour)
{
    markEditorRange(editor_, i, count, colour);
}

void WindowListingView::setStatus(const std::string& text)
{
    status_.showMessage(fromWindows1252(text));
}

void WindowListingView::setImageCommandsEnabled(bool enabled)
{
    for (QAction* command : imageCommands_)
        command->setEnabled(enabled);
}

void WindowListingView::showInfo(const std::string& caption, const std::string& text)
{
    dialogs_.messageBox(caption, text, MessageIcon::Information, MessageButtons::Ok);
}

void WindowListingView::replaceLine(int i, const std::string& text)
{
    replaceEditorLine(editor_, i, text);
}
