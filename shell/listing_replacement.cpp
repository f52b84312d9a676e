/*
 * Replaces, inserts or appends listing lines as one undo step and keeps the reading notes in line
 * with the text. The notes are worked out for the new state first, then the text is edited between
 * two ReadingsUndo items, one holding the notes from before and one those from after. Undo and
 * redo thus restore both, and report which of them ran through the callback.
 */
#include "listing_replacement.h"

#include "editor_lines.h"
#include "text_1252.h"

#include <QAbstractUndoItem>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Qt's Undo brings back a line's text, not what was kept with it: the
// readings are put back with it, the last of the step's undo and the last
// of its redo, when all lines stand.
class ReadingsUndo : public QAbstractUndoItem {
public:
    ReadingsUndo(QTextDocument& document, ReadingNotes notes, bool onUndo, std::function<void(bool)> undone)
        : document_(document)
        , notes_(std::move(notes))
        , onUndo_(onUndo)
        , undone_(std::move(undone))
    {
    }

    void undo() override
    {
        if (onUndo_)
            restore(true);
    }

    void redo() override
    {
        if (!onUndo_)
            restore(false);
    }

private:
    void restore(bool undone)
    {
        setReadingNotes(document_, notes_);
        if (undone_)
            undone_(undone);
    }

    QTextDocument& document_;
    ReadingNotes notes_;
    // Picks the direction in which this item acts; in the other it does nothing, as its partner at
    // the far end of the step does the work.
    bool onUndo_;
    std::function<void(bool)> undone_;
};

QString joined(const std::vector<LineReading>& lines)
{
    QString text;
    for (const LineReading& line : lines) {
        // Compared by address and not by whether text is empty, so an empty first line keeps its
        // line break.
        if (&line != &lines.front())
            text += u'\n';
        text += fromWindows1252(line.text);
    }
    return text;
}

} // namespace

void replaceListingLines(QPlainTextEdit& editor, int first, int count, const std::vector<LineReading>& lines,
                         const std::function<void(bool undone)>& undone)
{
    // Without new lines nothing happens, so this cannot be used to delete lines.
    if (lines.empty())
        return;
    QTextDocument& document = *editor.document();
    const ReadingNotes before = readingNotes(document);
    const bool empty = document.blockCount() == 1 && document.firstBlock().length() <= 1;
    const int standing = empty ? 0 : document.blockCount();
    first = std::clamp(first, 0, standing);
    // With 5 lines standing, first 4 and count 3, only 1 line is left to replace.
    count = std::clamp(count, 0, standing - first);

    ReadingNotes after(before.begin(), before.begin() + first);
    for (const LineReading& line : lines)
        after.push_back(line);
    after.insert(after.end(), before.begin() + first + count, before.begin() + standing);

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Undo walks the step backwards, so the item added ahead of the edit is reached last, once the
    // old text is back.
    document.appendUndoItem(new ReadingsUndo(document, before, true, undone));
    QString text = joined(lines);
    if (count > 0) {
        cursor.setPosition(document.findBlockByNumber(first).position());
        // The block's length includes its separator; the 1 taken off keeps the line after it
        // apart.
        cursor.setPosition(document.findBlockByNumber(first + count - 1).position()
                               + document.findBlockByNumber(first + count - 1).length() - 1,
                           QTextCursor::KeepAnchor);
    } else if (first < standing) {
        cursor.setPosition(document.findBlockByNumber(first).position());
        // The break at the end pushes the line now at first down below the new ones.
        text += u'\n';
    } else {
        cursor.movePosition(QTextCursor::End);
        // An empty document takes the text as it is; a break there would leave an empty line on
        // top.
        if (standing > 0)
            text.prepend(u'\n');
    }
    cursor.insertText(text);
    document.appendUndoItem(new ReadingsUndo(document, after, false, undone));
    cursor.endEditBlock();
    // Adding the undo items does not run them, so the new notes are set here, and undone is not
    // called for the edit itself.
    setReadingNotes(document, after);
}
