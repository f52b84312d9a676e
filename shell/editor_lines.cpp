/*
 * Moves text between a QPlainTextEdit and Windows-1252 lines, where line i is the document's block
 * number i, and colours text as marks. Marking and clearing go through recolour, so that a change
 * of colour alone does not make an unmodified document count as modified. Replacing a line's text
 * does count as an edit. An index without a block reads as empty text and is ignored by the
 * methods that write or mark.
 */
#include "editor_lines.h"

#include "text_1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

QColor toQColor(Colour colour)
{
    // The low byte is red, the next green, the third blue: 0x0000FF gives pure red and 0xFF0000
    // pure blue.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

int editorLineCount(const QPlainTextEdit& editor)
{
    const QTextDocument* doc = editor.document();
    // Qt keeps one block, with a character count of 1 for its end, even in an empty document; that
    // counts as no lines. Two empty lines are two blocks and count as 2.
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
    // Bounded by n rather than by the last block, so an empty document gives no lines although it
    // has a block.
    for (QTextBlock block = editor.document()->begin(); static_cast<int>(lines.size()) < n;
         block = block.next())
        lines.push_back(toWindows1252(block.text()));
    return lines;
}

namespace {

QTextCharFormat foreground(Colour colour)
{
    QTextCharFormat format;
    format.setForeground(toQColor(colour));
    return format;
}

} // namespace

void setEditorLines(QPlainTextEdit& editor, const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty())
            text += u'\n';
        text += fromWindows1252(line);
    }
    // The new text takes the format at the cursor, which after an autocheck
    // is the mark's colour.
    QTextCursor cursor = editor.textCursor();
    // With a selection, the merge below would recolour the selected text instead of just setting
    // the format at the cursor.
    cursor.clearSelection();
    editor.setTextCursor(cursor);
    editor.mergeCurrentCharFormat(foreground(kBlack));
    editor.setPlainText(text);
    editor.document()->setModified(false);
}

namespace {

// Runs a colour change and forgets that it touched the document when the
// text was unchanged before it.
template <typename Change> void recolour(QPlainTextEdit& editor, Change change)
{
    QTextDocument* doc = editor.document();
    // Read before the change, because the change itself sets the flag; a document with real edits
    // stays modified.
    const bool modifiedBefore = doc->isModified();
    change(doc);
    if (!modifiedBefore)
        doc->setModified(false);
}

bool isBlack(const QTextCharFormat& format)
{
    // A format that sets no foreground gives Qt's default brush, whose colour is black, so text
    // never coloured passes as well.
    return format.foreground().color() == toQColor(kBlack);
}

// Only what is coloured is touched, so a pass over an unmarked listing
// leaves nothing behind for Undo.
void blackenBlock(QTextCursor& cursor, const QTextBlock& block)
{
    if (!isBlack(block.charFormat())) {
        cursor.setPosition(block.position());
        cursor.mergeBlockCharFormat(foreground(kBlack));
    }
    // Blackened fragments merge with their neighbours and would leave the
    // iterator dangling, so the coloured ranges are all found first.
    std::vector<std::pair<int, int>> coloured;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!isBlack(fragment.charFormat()))
            coloured.emplace_back(fragment.position(), fragment.position() + fragment.length());
    }
    // The positions found stay valid in this loop, as changing a format moves no text.
    for (const auto& [from, to] : coloured) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(foreground(kBlack));
    }
}

} // namespace

void clearEditorMarks(QPlainTextEdit& editor)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, toQColor(kWhite));
    palette.setColor(QPalette::Text, toQColor(kBlack));
    editor.setPalette(palette);
    recolour(editor, [&](QTextDocument* doc) {
        QTextCursor cursor(doc);
        // One edit block makes the whole pass a single step for Undo.
        cursor.beginEditBlock();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            blackenBlock(cursor, block);
        cursor.endEditBlock();
        // Text typed next should be black too. With a selection the merge would act on the
        // selected text, which the pass has already blackened.
        if (!editor.textCursor().hasSelection())
            editor.mergeCurrentCharFormat(foreground(kBlack));
    });
}

void markEditorRange(QPlainTextEdit& editor, int i, int count, Colour colour)
{
    recolour(editor, [&](QTextDocument* doc) {
        const QTextBlock block = doc->findBlockByNumber(i);
        if (!block.isValid())
            return;
        const int start = block.position();
        // The last cursor position is one less than the character count, which includes the final
        // block's end. With 10 characters, start 6 and count 8, the end is 9 instead of 14. A
        // negative count gives an empty range, and a count longer than the line runs on into the
        // next.
        const int end = std::clamp(start + std::max(count, 0), start, doc->characterCount() - 1);
        QTextCursor range(doc);
        range.setPosition(start);
        range.setPosition(end, QTextCursor::KeepAnchor);
        range.mergeCharFormat(foreground(colour));
        // The marked range becomes the editor's selection, with the cursor at its end.
        editor.setTextCursor(range);
    });
}

void replaceEditorLine(QPlainTextEdit& editor, int i, const std::string& text)
{
    const QTextBlock block = editor.document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor line(block);
    // Stops before the line's break, so the following lines keep their numbers as long as the text
    // has no break of its own.
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // Without a format of its own the text takes the one at the cursor, so a mark's colour can
    // carry over; repairEditorLine sets black instead.
    line.insertText(fromWindows1252(text));
}

void repairEditorLine(QPlainTextEdit& editor, int i, const std::string& text)
{
    const QTextBlock block = editor.document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor line(block);
    // Removing the old text and inserting the new are undone together.
    line.beginEditBlock();
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(fromWindows1252(text), foreground(kBlack));
    line.endEditBlock();
}
