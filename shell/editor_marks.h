#pragma once

#include <QColor>
#include <QObject>
#include <QTextCursor>

#include <vector>

class QTextBlock;
class QTextDocument;

// Colours drawn over ranges of the editor's text, as the autocheck marks a
// bad line. The blocks' layouts draw them; the document never holds them, so
// Undo never brings a colour back and typed text never takes one. A mark
// goes as soon as a line it covers is changed.
class EditorMarks : public QObject {
    Q_OBJECT

public:
    // The document's marks, made at the first use.
    static EditorMarks& of(QTextDocument& document);

    // Characters from to to, counted in the document.
    void add(int from, int to, const QColor& colour);
    void clear();
    bool isEmpty() const { return marks_.empty(); }

private:
    struct Mark {
        QTextCursor range;
        QColor colour;
    };

    explicit EditorMarks(QTextDocument& document);
    void textChanged(int position, int removed, int added);
    bool touches(const Mark& mark, int position, int removed, int added) const;
    void redraw(const QTextCursor& range);
    void drawBlock(const QTextBlock& block);

    QTextDocument& document_;
    std::vector<Mark> marks_;
};
