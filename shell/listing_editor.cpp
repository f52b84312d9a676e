/*
 * Builds the listing editor on QPlainTextEdit and adds a gutter widget in the viewport's left
 * margin. The gutter holds no state: it asks the editor for its width and hands its paint events
 * back to paintGutter, which reads marked_ and marksStale_. Changes of block count or font lead to
 * fitGutter, resizing to placeGutter and scrolling to followScroll, which keep numbers and text
 * side by side. The input handlers pick out the keys, drops and wheel turns treated specially here
 * and leave the rest to the base class.
 */
#include "listing_editor.h"

#include "editor_marks.h"
#include "look_alike_highlighter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kListingPoints = 12;
constexpr int kSmallestPoints = 6;
constexpr int kLargestPoints = 72;
constexpr int kWheelStep = 120; // one notch of a common mouse wheel
const QColor kSelection(0xC8, 0xC8, 0xC8);
const QColor kGutterBackground(0xF0, 0xF0, 0xF0);
const QColor kLineNumber(0x80, 0x80, 0x80);
constexpr int kGutterPad = 3; // pixels either side of the numbers

// Each division by ten that is still needed adds a digit: 120, 12, 1 gives 3. Zero counts as one
// digit.
int decimalDigits(int n)
{
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

} // namespace

// Drawn by the editor, which knows where its lines stand.
class LineGutter : public QWidget {
public:
    // A child of the editor and not of its viewport, so it can lie in the margin beside the text;
    // Qt deletes it with the editor.
    explicit LineGutter(ListingEditor* editor)
        : QWidget(editor)
        , editor_(editor)
    {
    }
    QSize sizeHint() const override { return QSize(editor_->gutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintGutter(event); }

private:
    ListingEditor* editor_;
};

QColor badLineMarkColour()
{
    return QColor(0xD0, 0x20, 0x20);
}

QColor staleMarkColour()
{
    return QColor(0xB0, 0xB0, 0xB0);
}

QFont listingFont()
{
    QFont font("DejaVu Sans Mono", kListingPoints);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // QFontInfo tells what the system really found for the request. A missing family may be
    // replaced by a proportional font, which would break the listing's columns.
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
    // Must come before EditorMarks::attach, which blanks the highlight in the palette it finds;
    // this copy, set afterwards, would bring the highlight back.
    setPalette(colours);
    // A pale selection that leaves each character its own colour, so the
    // mark's colour shows while the autocheck keeps the bad line selected;
    // the same with and without the focus.
    EditorMarks::attach(*this, kSelection);

    lookAlikes_ = new LookAlikeHighlighter(document());
    gutter_ = new LineGutter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ListingEditor::fitGutter);
    connect(this, &QPlainTextEdit::updateRequest, this, &ListingEditor::followScroll);
    // The calls made before gutter_ was set did nothing, and no change of block count has come
    // yet, so the first fitting is done by hand.
    fitGutter();
}

void ListingEditor::setLookAlikesShown(bool shown)
{
    lookAlikes_->setShown(shown);
}

bool ListingEditor::lookAlikesShown() const
{
    return lookAlikes_->isShown();
}

void ListingEditor::setMarkedLines(std::vector<int> lines)
{
    // paintGutter looks lines up by binary search, which needs them sorted. Duplicates do no harm.
    std::sort(lines.begin(), lines.end());
    marked_ = std::move(lines);
    marksStale_ = false;
    gutter_->update();
}

void ListingEditor::setMarksStale()
{
    // Cheap to call on every edit: after the first call nothing is repainted until setMarkedLines
    // sets fresh marks.
    if (marksStale_ || marked_.empty())
        return;
    marksStale_ = true;
    gutter_->update();
}

QWidget* ListingEditor::gutter() const
{
    return gutter_;
}

int ListingEditor::markColumnWidth() const
{
    // Leaves 3 pixels on either side of the circle: a font height of 20 gives a column of 14, and
    // paintGutter draws a circle of 14 - 6 = 8 starting at 3.
    return fontMetrics().height() / 2 + 4;
}

// Room for the largest line number and the mark.
int ListingEditor::gutterWidth() const
{
    // The width steps up only at 10, 100, 1000 lines and so on. With 250 lines, a mark column of
    // 14 and digits 8 wide it is 14 + 3 * 8 + 2 * 3 = 44.
    const int digits = decimalDigits(std::max(1, blockCount()));
    return markColumnWidth() + fontMetrics().horizontalAdvance(u'9') * digits + 2 * kGutterPad;
}

// The gutter takes its room from the text's, inside the editor's frame.
// Called while the constructor sets the font, before the gutter exists.
void ListingEditor::fitGutter()
{
    if (!gutter_)
        return;
    setViewportMargins(gutterWidth(), 0, 0, 0);
    placeGutter();
}

void ListingEditor::placeGutter()
{
    const QRect inside = contentsRect();
    gutter_->setGeometry(QRect(inside.left(), inside.top(), gutterWidth(), inside.height()));
    gutter_->update();
}

void ListingEditor::followScroll(const QRect& rect, int dy)
{
    // A scroll moves the pixels already painted and Qt asks only for the strip laid bare; any
    // other update repaints the band level with the changed text.
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void ListingEditor::resizeEvent(QResizeEvent* event)
{
    // The gutter is in no layout, so its height has to follow the editor's here.
    QPlainTextEdit::resizeEvent(event);
    if (gutter_)
        placeGutter();
}

// A zoomed font changes the numbers' width.
void ListingEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // setFont raises this event, which is why zoomBy and resetZoom need not touch the gutter
    // themselves.
    if (event->type() == QEvent::FontChange)
        fitGutter();
}

void ListingEditor::paintGutter(QPaintEvent* event)
{
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), kGutterBackground);
    painter.setFont(font());
    const int lineHeight = fontMetrics().height();
    const int markSize = markColumnWidth() - 6;
    QTextBlock block = firstVisibleBlock();
    // This position is relative to the viewport but serves in the gutter too, as both begin at the
    // same height: the margins are set on the left only.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        const int number = block.blockNumber();
        // Blocks above the area to repaint are skipped, yet their height still counts towards the
        // next top.
        if (block.isVisible() && bottom >= event->rect().top()) {
            if (std::binary_search(marked_.begin(), marked_.end(), number)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(marksStale_ ? staleMarkColour() : badLineMarkColour());
                painter.drawEllipse(3, top + (lineHeight - markSize) / 2, markSize, markSize);
            }
            painter.setPen(kLineNumber);
            // Blocks and marked_ count from 0, the numbers shown from 1.
            painter.drawText(markColumnWidth(), top, gutter_->width() - markColumnWidth() - kGutterPad, lineHeight,
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(number + 1));
        }
        block = block.next();
        top = bottom;
    }
}

namespace {

bool isWindowShortcut(const QKeyEvent* key)
{
    // The whole combination is compared, so Ctrl+Shift+A is not taken for Ctrl+A.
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
        // Ignoring the override lets the shortcut fire; returning true only keeps the base class
        // from seeing the event and accepting it.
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
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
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
    // Qt asks again as the drag moves, so files must be accepted here as well as on entering.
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
    // The base class is not called for files, so their paths are not inserted as text.
    event->acceptProposedAction();
    emit filesDropped(localPaths(event->mimeData()));
}

void ListingEditor::zoomBy(int points)
{
    QFont bigger = font();
    // Held at the limits and not refused: 70 points and 5 more give 72.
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
    // The rest carries over between events: 100 left and 50 more make 150, which is one step with
    // 30 kept. Division rounds towards zero, so turning back works alike: -150 gives -1 and keeps
    // -30.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / kWheelStep;
    wheelRest_ -= steps * kWheelStep;
    if (steps != 0)
        zoomBy(steps);
    event->accept();
}
