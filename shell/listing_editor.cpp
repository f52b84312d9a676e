#include "listing_editor.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

QFont listingFont()
{
    QFont font("courier", 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (QFontInfo(font).fixedPitch())
        return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setPointSize(12);
    return fallback;
}

ListingEditor::ListingEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFont(listingFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setTabChangesFocus(false);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

namespace {

bool isWindowShortcut(const QKeyEvent* key)
{
    const QKeyCombination pressed = key->keyCombination();
    return pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_A)
        || pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_O);
}

QStringList localPaths(const QMimeData* mime)
{
    QStringList paths;
    for (const QUrl& url : mime->urls())
        paths << url.toLocalFile();
    return paths;
}

} // namespace

// The editor claims Ctrl+A for select-all; left unclaimed, the key reaches
// the window's shortcut, which starts the autocheck.
bool ListingEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isWindowShortcut(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void ListingEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void ListingEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void ListingEditor::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(localPaths(event->mimeData()));
}
