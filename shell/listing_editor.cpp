#include "listing_editor.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kListingPoints = 12;
constexpr int kSmallestPoints = 6;
constexpr int kLargestPoints = 72;
constexpr int kWheelStep = 120; // one notch of a common mouse wheel
const QColor kSelection(0xC8, 0xC8, 0xC8);

} // namespace

QFont listingFont()
{
    QFont font("DejaVu Sans Mono", kListingPoints);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (QFontInfo(font).fixedPitch())
        return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setPointSize(kListingPoints);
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
    // A pale selection that leaves each character its own colour, so the
    // mark's colour shows while the autocheck keeps the bad line selected;
    // the same with and without the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, kSelection);
        colours.setBrush(group, QPalette::HighlightedText, Qt::NoBrush);
    }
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

// Alt with a key belongs to the menus, never to the text; AltGr, seen as
// Ctrl+Alt on some systems, still types.
void ListingEditor::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        // The widget's own focus chain: the editor's keeps Tab as text.
        QWidget::focusNextPrevChild(!(mods & Qt::ShiftModifier) && event->key() == Qt::Key_Tab);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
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

void ListingEditor::zoomBy(int points)
{
    QFont bigger = font();
    bigger.setPointSize(std::clamp(bigger.pointSize() + points, kSmallestPoints, kLargestPoints));
    setFont(bigger);
}

void ListingEditor::resetZoom()
{
    setFont(listingFont());
}

// Ctrl+wheel zooms; a touchpad's small steps add up to whole ones.
void ListingEditor::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / kWheelStep;
    wheelRest_ -= steps * kWheelStep;
    if (steps != 0)
        zoomBy(steps);
    event->accept();
}
