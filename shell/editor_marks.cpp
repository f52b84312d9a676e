#include "editor_marks.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

EditorMarks& EditorMarks::of(QTextDocument& document)
{
    if (auto* marks = document.findChild<EditorMarks*>(QString(), Qt::FindDirectChildrenOnly))
        return *marks;
    return *new EditorMarks(document);
}

EditorMarks::EditorMarks(QTextDocument& document)
    : QObject(&document)
    , document_(document)
{
    connect(&document_, &QTextDocument::contentsChange, this, &EditorMarks::textChanged);
}

void EditorMarks::add(int from, int to, const QColor& colour)
{
    QTextCursor range(&document_);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    marks_.push_back({range, colour});
    redraw(range);
}

void EditorMarks::clear()
{
    const std::vector<Mark> gone = std::exchange(marks_, {});
    for (const Mark& mark : gone)
        redraw(mark.range);
}

// From the start of the mark's first line to the end of its last, taking
// a line break typed in front of the line as no change of it.
bool EditorMarks::touches(const Mark& mark, int position, int removed, int added) const
{
    const int first = document_.findBlock(mark.range.selectionStart()).position();
    const QTextBlock last = document_.findBlock(mark.range.selectionEnd());
    const int end = last.position() + last.length() - 1;
    const int changedEnd = position + added;
    if (removed == 0 && changedEnd == first)
        return false;
    return position <= end && changedEnd >= first;
}

// A line break typed at the start of a marked line leaves the layout, and
// the mark drawn by it, with the empty line before it: the lines where the
// change begins and ends are drawn again, and the marks kept where they now
// stand.
void EditorMarks::textChanged(int position, int removed, int added)
{
    if (marks_.empty())
        return;
    std::vector<Mark> kept, gone;
    for (Mark& mark : marks_)
        (touches(mark, position, removed, added) ? gone : kept).push_back(std::move(mark));
    marks_ = std::move(kept);
    drawBlock(document_.findBlock(position));
    drawBlock(document_.findBlock(position + added));
    for (const std::vector<Mark>* marks : {&gone, &marks_}) {
        for (const Mark& mark : *marks)
            redraw(mark.range);
    }
}

// A line split keeps its layout with its first part, where the range's
// start still stands; a line joined to the one above loses its layout.
void EditorMarks::redraw(const QTextCursor& range)
{
    const int end = range.selectionEnd();
    for (QTextBlock block = document_.findBlock(range.selectionStart()); block.isValid() && block.position() <= end;
         block = block.next())
        drawBlock(block);
}

void EditorMarks::drawBlock(const QTextBlock& block)
{
    if (!block.isValid())
        return;
    const int start = block.position();
    const int end = start + block.length() - 1; // the line break is not drawn
    QList<QTextLayout::FormatRange> ranges;
    for (const Mark& mark : marks_) {
        const int from = std::max(mark.range.selectionStart(), start);
        const int to = std::min(mark.range.selectionEnd(), end);
        if (from >= to)
            continue;
        QTextLayout::FormatRange range;
        range.start = from - start;
        range.length = to - from;
        range.format.setForeground(mark.colour);
        ranges.push_back(range);
    }
    QTextLayout* layout = block.layout();
    if (ranges.isEmpty() && layout->formats().isEmpty())
        return;
    layout->setFormats(ranges);
    document_.markContentsDirty(start, block.length());
}
