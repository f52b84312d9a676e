/*
 * Writes messages to a label it does not own and remembers whether the text now shown is a note,
 * and of which kind, so that only notes can be taken back.
 */
#include "status_line.h"

#include <QLabel>

StatusLine::StatusLine(QLabel& field)
    : field_(field)
{
}

void StatusLine::showMessage(const QString& text)
{
    shown_.reset();
    field_.setText(text);
}

void StatusLine::showNote(Note note, const QString& text)
{
    shown_ = note;
    field_.setText(text);
}

void StatusLine::forgetNote()
{
    if (shown_)
        showMessage(QString());
}

void StatusLine::forgetNote(Note note)
{
    // An empty shown_ equals no kind, so plain messages stay.
    if (shown_ == note)
        showMessage(QString());
}

QString StatusLine::text() const
{
    return field_.text();
}

QString counted(long long count, const QString& thing)
{
    // Only exactly 1 goes without the s: 0 gives "0 lines".
    return QString("%1 %2%3").arg(count).arg(thing, count == 1 ? "" : "s");
}
