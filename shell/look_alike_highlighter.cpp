#include "look_alike_highlighter.h"

#include "listing_line.h"
#include "text_1252.h"

#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextDocument>

#include <string>

namespace {

// The line's 8-bit characters, exactly one for each UTF-16 unit, so that
// offsets into one are offsets into the other.
std::string unitBytes(const QString& text)
{
    std::string bytes(static_cast<std::size_t>(text.size()), '?');
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar unit = text[k];
        if (unit.unicode() < 0x80) {
            bytes[static_cast<std::size_t>(k)] = static_cast<char>(unit.unicode());
        } else if (!unit.isSurrogate()) {
            const std::string one = toWindows1252(QString(unit));
            if (one.size() == 1)
                bytes[static_cast<std::size_t>(k)] = one.front();
        }
    }
    return bytes;
}

} // namespace

QColor lookAlikeTint()
{
    return QColor(0xDC, 0xE6, 0xFF);
}

QColor lookAlikeUnderline()
{
    return QColor(0x40, 0x60, 0xD0);
}

LookAlikeHighlighter::LookAlikeHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void LookAlikeHighlighter::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    // The text stays as it is: nobody that waits for edits (the Check All
    // panel, the status notes) is to hear of it.
    const QSignalBlocker quiet(document());
    rehighlight();
}

void LookAlikeHighlighter::highlightBlock(const QString& text)
{
    if (!shown_)
        return;
    // The selection is drawn beneath the text's own formats: the tint and
    // the underline show on the line the autocheck leaves selected too.
    QTextCharFormat tint;
    tint.setBackground(lookAlikeTint());
    tint.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    tint.setUnderlineColor(lookAlikeUnderline());
    for (std::size_t offset : dataLookAlikes(unitBytes(text)))
        setFormat(static_cast<int>(offset), 1, tint);
}
