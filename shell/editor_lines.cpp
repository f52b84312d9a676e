/*
 * Reads and changes a plain text editor by line number, converting between the document's Unicode
 * text and Windows-1252 strings on the way. Lines are counted from 0 and looked up as text blocks;
 * a number without a block gives empty text or leaves the editor alone. Colours go through
 * EditorMarks and the palette, while text edits go through cursors on the document and so reach
 * its undo history.
 */
#include "editor_lines.h"

#include "editor_marks.h"
#include "text_1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// The lowest byte is red, then green, then blue: 0x2020D0 gives red 0xD0, green 0x20, blue 0x20.
QColor toQColor(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

int editorLineCount(const QPlainTextEdit& editor)
{
    const QTextDocument* doc = editor.document();
    // An empty document still has one block and counts one character, its closing separator. It is
    // taken as no lines, while a lone line break makes two.
    if (doc->blockCount() == 1 && doc->characterCount() <= 1)
        return 0;
    return doc->blockCount();
}

std::string blockText(const QTextBlock& block)
{
    return block.isValid() ? toWindows1252(block.text()) : std::string();
}

std::string editorLineText(const QPlainTextEdit& editor, int i)
{
    return blockText(editor.document()->findBlockByNumber(i));
}

std::vector<std::string> editorLines(const QPlainTextEdit& editor)
{
    std::vector<std::string> lines;
    const int n = editorLineCount(editor);
    lines.reserve(static_cast<std::size_t>(n));
    // Bounded by the count and not by the blocks, so that an empty editor's single block adds no
    // line.
    for (QTextBlock block = editor.document()->begin(); static_cast<int>(lines.size()) < n; block = block.next())
        lines.push_back(toWindows1252(block.text()));
    return lines;
}

void setEditorLines(QPlainTextEdit& editor, const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty())
            text += u'\n';
        text += fromWindows1252(line);
    }
    // Cleared before the text goes, outside the document's signals, where EditorMarks can drop its
    // cursors at once.
    if (EditorMarks* marks = EditorMarks::find(editor))
        marks->clear();
    editor.setPlainText(text);
    editor.document()->setModified(false);
}

// Nothing of the text is touched: only the palette and the marks drawn over it.
void clearEditorMarks(QPlainTextEdit& editor)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, toQColor(kWhite));
    palette.setColor(QPalette::Text, toQColor(kBlack));
    editor.setPalette(palette);
    if (EditorMarks* marks = EditorMarks::find(editor))
        marks->clear();
}

void markEditorRange(QPlainTextEdit& editor, int i, int count, Colour colour)
{
    const QTextDocument* doc = editor.document();
    const QTextBlock block = doc->findBlockByNumber(i);
    if (!block.isValid())
        return;
    const int start = block.position();
    // A negative count becomes an empty range, and the last position a cursor can take is the
    // upper limit: start 10, count 3 and 12 characters give min(13, 11) = 11.
    const int end = std::clamp(start + std::max(count, 0), start, doc->characterCount() - 1);
    QTextCursor range(block);
    range.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(range);
    EditorMarks::of(editor).add(start, end, toQColor(colour));
}

void replaceEditorLine(QPlainTextEdit& editor, int i, const std::string& text)
{
    const QTextBlock block = editor.document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor line(block);
    // The selection stops before the block's separator, so the line below is not joined to this
    // one.
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(fromWindows1252(text));
}

void repairEditorLine(QPlainTextEdit& editor, int i, const std::string& text)
{
    const QTextBlock block = editor.document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor line(block);
    line.beginEditBlock();
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(fromWindows1252(text));
    line.endEditBlock();
}
