#pragma once

#include <QColor>
#include <QObject>
#include <QTextEdit>
#include <QString>
#include <QTextCursor>

#include <vector>

class QPlainTextEdit;

// The autocheck's marks, drawn over an editor's text as extra selections and
// never put into the document: Undo never brings a colour back and typed
// text never takes one. A mark goes as soon as a line it covers changes.
//
// The editor's own selection is drawn here too, beneath the marks: drawn by
// the editor, its highlight would cover the colour of the bad line that the
// autocheck leaves selected.
class EditorMarks : public QObject {
    Q_OBJECT

public:
    // Takes over drawing the editor's selection, in the given colour, with and
    // without the focus.
    static EditorMarks& attach(QPlainTextEdit& editor, const QColor& selection);
    // The editor's marks; made at the first use with the selection colour of
    // the editor's palette.
    static EditorMarks& of(QPlainTextEdit& editor);
    // The marks when there are any; null otherwise.
    static EditorMarks* find(const QPlainTextEdit& editor);

    // Characters from to to, counted in the document; an empty range shows nothing.
    void add(int from, int to, const QColor& colour);
    void clear();
    bool isEmpty() const { return marks_.empty(); }

private:
    struct Mark {
        QTextCursor range;
        QColor colour;
        QString lines; // the text of the lines it covers when it was set
    };

    EditorMarks(QPlainTextEdit& editor, const QColor& selection);
    QString linesUnder(const QTextCursor& range) const;
    void textChanged();
    void selectionMoved();
    enum class Moment { Called, InSignal };
    void show(Moment when);
    void releaseRetired();

    QPlainTextEdit& editor_;
    QColor selection_;
    std::vector<Mark> marks_;
    QList<QTextEdit::ExtraSelection> shown_;
    QList<QTextEdit::ExtraSelection> retired_;
    bool selectionShown_ = false;
};
