#pragma once

#include <QString>

#include <optional>

class QLabel;

// The status bar's one field. The window's own notes tell what a check
// found, a save wrote or recognition read, of the listing as it was then;
// they are taken back once that is no longer so. Every other message stays
// until the next one.
class StatusLine {
public:
    enum class Note { Found, Saved, Read };

    explicit StatusLine(QLabel& field);

    void showMessage(const QString& text);
    void showNote(Note note, const QString& text);
    // The note shown, of any kind or of this kind, is taken back.
    void forgetNote();
    void forgetNote(Note note);
    QString text() const;

private:
    QLabel& field_;
    std::optional<Note> shown_;
};

// "1 line", "2 lines": a count and what it counts.
QString counted(long long count, const QString& thing);
