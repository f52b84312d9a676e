#include "editor_marks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

EditorMarks& EditorMarks::attach(QPlainTextEdit& editor, const QColor& selection)
{
    if (EditorMarks* marks = find(editor))
        return *marks;
    return *new EditorMarks(editor, selection);
}

EditorMarks& EditorMarks::of(QPlainTextEdit& editor)
{
    return attach(editor, editor.palette().color(QPalette::Active, QPalette::Highlight));
}

EditorMarks* EditorMarks::find(const QPlainTextEdit& editor)
{
    return editor.findChild<EditorMarks*>(QString(), Qt::FindDirectChildrenOnly);
}

EditorMarks::EditorMarks(QPlainTextEdit& editor, const QColor& selection)
    : QObject(&editor)
    , editor_(editor)
    , selection_(selection)
{
    QPalette colours = editor.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setBrush(group, QPalette::Highlight, Qt::NoBrush);
        colours.setBrush(group, QPalette::HighlightedText, Qt::NoBrush);
    }
    editor.setPalette(colours);
    connect(&editor, &QPlainTextEdit::selectionChanged, this, &EditorMarks::selectionMoved);
    connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, &EditorMarks::selectionMoved);
    connect(editor.document(), &QTextDocument::contentsChanged, this, &EditorMarks::textChanged);
    selectionMoved();
}

void EditorMarks::add(int from, int to, const QColor& colour)
{
    if (from >= to)
        return;
    QTextCursor range(editor_.document());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    marks_.push_back({range, colour, linesUnder(range)});
    show(Moment::Called);
}

void EditorMarks::clear()
{
    if (marks_.empty())
        return;
    marks_.clear();
    show(Moment::Called);
}

// From the start of the range's first line to the end of its last, read
// from the blocks: a cursor made here could be made while the document is
// being cleared, and would be lost to it.
QString EditorMarks::linesUnder(const QTextCursor& range) const
{
    const QTextDocument* document = editor_.document();
    const QTextBlock last = document->findBlock(range.selectionEnd());
    QString lines;
    for (QTextBlock block = document->findBlock(range.selectionStart()); block.isValid(); block = block.next()) {
        lines += block.text();
        if (block == last)
            break;
        lines += u'\n';
    }
    return lines;
}

// Whatever the edit was, a mark stays only while the lines under it read as
// they did: a line moved down by one typed above it keeps its mark, a format
// changed under it too.
void EditorMarks::textChanged()
{
    const auto changed = [&](const Mark& mark) {
        return !mark.range.hasSelection() || linesUnder(mark.range) != mark.lines;
    };
    const auto gone = std::remove_if(marks_.begin(), marks_.end(), changed);
    if (gone == marks_.end())
        return;
    marks_.erase(gone, marks_.end());
    show(Moment::InSignal);
}

// Only a selection, or the end of one, costs a redraw; a caret moving alone does not.
void EditorMarks::selectionMoved()
{
    if (!editor_.textCursor().hasSelection() && !selectionShown_)
        return;
    show(Moment::InSignal);
}

void EditorMarks::show(Moment when)
{
    QList<QTextEdit::ExtraSelection> shown;
    const QTextCursor cursor = editor_.textCursor();
    selectionShown_ = cursor.hasSelection();
    if (selectionShown_) {
        QTextEdit::ExtraSelection selected;
        selected.cursor = cursor;
        selected.format.setBackground(selection_);
        shown.push_back(selected);
    }
    for (const Mark& mark : marks_) {
        QTextEdit::ExtraSelection marked;
        marked.cursor = mark.range;
        marked.format.setForeground(mark.colour);
        shown.push_back(marked);
    }
    // Called from the document's own signals, the cursors drawn until now are
    // kept until the event loop runs again: dropped there while the document
    // is being cleared, they would leave it holding freed cursors.
    if (when == Moment::InSignal) {
        if (retired_.isEmpty())
            QMetaObject::invokeMethod(this, &EditorMarks::releaseRetired, Qt::QueuedConnection);
        retired_ += std::exchange(shown_, shown);
    } else {
        shown_ = shown;
        retired_.clear();
    }
    editor_.setExtraSelections(shown_);
}

void EditorMarks::releaseRetired()
{
    retired_.clear();
}
