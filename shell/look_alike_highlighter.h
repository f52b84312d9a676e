#pragma once

#include <QSyntaxHighlighter>

// Tints and underlines the characters of each line's data field that are read as another
// hex digit (O for 0, l for 1), so the eye can tell them from the digit. The
// tint is a layout format: it is no part of the text, its undo history or
// the marks.
class LookAlikeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit LookAlikeHighlighter(QTextDocument* document);

    void setShown(bool shown);
    bool isShown() const { return shown_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    bool shown_ = true;
};

// The tint's colour, and the underline's.
QColor lookAlikeTint();
QColor lookAlikeUnderline();
