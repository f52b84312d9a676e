/*
 * Shows one page picture at a time in a scroll area, outlines the current listing line on it, and
 * turns clicks and drags back into line numbers and image regions. The canvas only paints and
 * passes on mouse events and Escape; the pane holds the pages, the scale, the outline and the
 * drag, and the canvas asks for them as it paints. Lines, outlines and regions are in image
 * pixels, mouse points in canvas pixels, and the scale leads from one to the other. Changes of
 * page or scale end in setPicture, which redraws and resizes the canvas.
 */
#include "page_pane.h"

#include "page_region.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRubberBand>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinScale = 0.05;
constexpr double kMaxScale = 8.0;
// One zoom step multiplies the scale by this: two steps in from 1.0 give 1.5625, two steps out
// lead back.
constexpr double kZoomStep = 1.25;
// A drag shorter than this either way, in the pane's pixels, was a click.
constexpr int kLeastDrag = 4;
// The width the pane asks for, and the least it can be squeezed to by a layout.
constexpr int kWidth = 460;
constexpr int kLeastWidth = 200;

// On a turned page the upright boxes of neighbouring lines overlap: the
// line's own corners tell which one a point is on.
bool holds(const PaneLine& line, QPoint point)
{
    // The half pixel tests the pixel's centre: pixel (10, 20) is looked up at (10.5, 20.5).
    // Without four corners the upright box decides.
    if (line.corners.size() == 4)
        return line.corners.containsPoint(QPointF(point) + QPointF(0.5, 0.5), Qt::OddEvenFill);
    return line.box.contains(point);
}

// The line that holds point, or else the one on the same text row nearest to it.
const PaneLine* lineAt(const std::vector<PaneLine>& lines, QPoint point)
{
    const PaneLine* row = nullptr;
    int rowDistance = 0;
    for (const PaneLine& line : lines) {
        if (holds(line, point))
            return &line;
        if (point.y() < line.box.top() || point.y() > line.box.bottom())
            continue;
        // With a box from x 100 to 299, a point at 90 is 10 away and one at 310 is 11 away. A
        // point inside the box but off a turned line's corners gets a negative distance, so it
        // wins over lines it lies beside.
        const int distance = point.x() < line.box.left() ? line.box.left() - point.x() : point.x() - line.box.right();
        if (!row || distance < rowDistance) {
            row = &line;
            rowDistance = distance;
        }
    }
    return row;
}

QPolygonF cornersOf(const QRect& box)
{
    // As a QRectF the box reaches the far edge of its last pixel: left 10 and width 5 give corners
    // at 10 and 15. The order, clockwise from the top left, is the one upright() and grown() count
    // on.
    const QRectF r(box);
    return QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

// Corners that stand upright on the page are drawn as the box of whole
// pixels they make, as a scan's boxes always were.
bool upright(const QPolygonF& corners)
{
    return corners.size() == 4 && corners[0].y() == corners[1].y() && corners[1].x() == corners[2].x()
        && corners[2].y() == corners[3].y() && corners[3].x() == corners[0].x();
}

// The corners pushed out by reach pixels along the box's own sides.
QPolygonF grown(const QPolygonF& corners, double reach)
{
    // A side of no length gives no direction, which avoids dividing by zero.
    const auto unit = [](QPointF v) {
        const double length = std::hypot(v.x(), v.y());
        return length > 0 ? v / length : QPointF();
    };
    // Needs four corners. A box from (10, 10) to (50, 20) with a reach of 3 becomes (7, 7) to (53,
    // 23); a turned one grows along its own slant.
    const QPointF along = unit(corners[1] - corners[0]) * reach;
    const QPointF down = unit(corners[3] - corners[0]) * reach;
    return QPolygonF(
        {corners[0] - along - down, corners[1] + along - down, corners[2] + along + down, corners[3] - along + down});
}

} // namespace

// The page drawn at the pane's scale, with the current line's outline on top.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(PagePane& pane)
        : QWidget(&pane)
        , pane_(pane)
    {
        setCursor(Qt::PointingHandCursor);
    }

    // Scaling once per zoom keeps painting cheap while scrolling.
    void setPicture(const QImage& image, double scale)
    {
        // At least one pixel each way: an image 5 pixels high at scale 0.05 would otherwise round
        // to a height of 0.
        const QSize size(std::max(1, int(std::lround(image.width() * scale))),
                         std::max(1, int(std::lround(image.height() * scale))));
        scaled_ = image.isNull()
            ? QPixmap()
            : QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        resize(image.isNull() ? QSize(0, 0) : size);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, scaled_);
        drawFinding(painter);
        // Empty when the current line is not on any page. Otherwise outlineCorners() has four
        // points, since setCurrentLine sets the two together.
        const QRect outline = pane_.outline();
        if (outline.isEmpty())
            return;
        const QColor fill(255, 200, 0, 50);
        const QPen pen(QColor(220, 0, 0), 2);
        const QPolygonF corners = pane_.outlineCorners();
        if (upright(corners)) {
            const QRect box = onCanvas(outline).adjusted(-3, -3, 3, 3);
            painter.fillRect(box, fill);
            painter.setPen(pen);
            painter.drawRect(box);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawPolygon(grown(canvasCorners(corners), 3));
    }

    // A box of whole image pixels, to the far edges of its last pixels.
    QRect onCanvas(const QRect& box) const
    {
        return {pane_.toCanvas(box.topLeft()), pane_.toCanvas(box.bottomRight() + QPoint(1, 1))};
    }

    QPolygonF canvasCorners(const QPolygonF& corners) const
    {
        QPolygonF canvas;
        for (const QPointF& point : corners)
            canvas << point * pane_.scale();
        return canvas;
    }

    // What was taken for the listing, and the lines left out, faintly.
    void drawFinding(QPainter& painter)
    {
        const PagePicture* page = pane_.shown();
        if (!page)
            return;
        const QColor grey(128, 128, 128, 70);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(grey);
        for (const QPolygonF& other : page->otherText) {
            if (upright(other))
                painter.fillRect(onCanvas(other.boundingRect().toAlignedRect()), grey);
            else
                painter.drawPolygon(canvasCorners(other));
        }
        // Takes back the grey brush, which would otherwise fill the dashed frame below.
        painter.restore();
        QRect listing;
        for (const PaneLine& line : page->lines)
            listing = listing.united(line.box);
        // The frame sets the listing apart from other text, so a page without any gets none.
        if (listing.isEmpty() || page->otherText.empty())
            return;
        painter.setPen(QPen(QColor(0, 90, 200, 160), 1, Qt::DashLine));
        painter.drawRect(onCanvas(listing).adjusted(-6, -6, 6, 6));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            pane_.pressedAt(event->position().toPoint(), event->modifiers());
    }

    void mouseMoveEvent(QMouseEvent* event) override { pane_.draggedTo(event->position().toPoint()); }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            pane_.releasedAt(event->position().toPoint());
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // With no region to give up, Escape goes on to the base class like any other key.
        if (event->key() != Qt::Key_Escape || !pane_.escape())
            QWidget::keyPressEvent(event);
    }

private:
    PagePane& pane_;
    QPixmap scaled_;
};

QSize PagePane::sizeHint() const
{
    return {kWidth, QScrollArea::sizeHint().height()};
}

QSize PagePane::minimumSizeHint() const
{
    return {kLeastWidth, QScrollArea::minimumSizeHint().height()};
}

PagePane::PagePane(QWidget* parent)
    : QScrollArea(parent)
    , canvas_(new PageCanvas(*this))
{
    setWidget(canvas_);
    // The canvas takes its size from the scaled picture; a resizable widget would be stretched to
    // the viewport instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

QWidget* PagePane::canvas() const
{
    return canvas_;
}

const PagePicture* PagePane::shown() const
{
    // Points into pages_, so it holds only until the pages are next replaced.
    return page_ < 0 ? nullptr : &pages_[static_cast<std::size_t>(page_)];
}

void PagePane::setPages(std::vector<PagePicture> pages)
{
    // A region of the pages gone is given up without a word.
    delete band_;
    band_ = nullptr;
    if (choosing_)
        endChoice();
    pages_ = std::move(pages);
    page_ = -1;
    outline_ = {};
    outlineCorners_ = {};
    // Cleared before showPage, which fits the page to the width only while this is false.
    zoomed_ = false;
    showPage(pages_.empty() ? -1 : 0);
}

// Replaces the pages but keeps the page shown and its scale, if a page of that number still
// exists; otherwise it starts afresh with setPages. The outline is dropped, as it belonged to the
// old lines, and returns with the next setCurrentLine.
void PagePane::updatePages(std::vector<PagePicture> pages)
{
    if (static_cast<std::size_t>(page_) >= pages.size() || page_ < 0) {
        setPages(std::move(pages));
        return;
    }
    pages_ = std::move(pages);
    outline_ = {};
    outlineCorners_ = {};
    canvas_->setPicture(shown()->image, scale_);
}

// The page that holds the line, or else the last page whose lines come before it.
void PagePane::setCurrentLine(int line)
{
    int page = pages_.empty() ? -1 : 0;
    QRect outline;
    QPolygonF corners;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        for (const PaneLine& box : pages_[p].lines) {
            if (box.line > line)
                continue;
            page = static_cast<int>(p);
            if (box.line == line) {
                outline = box.box;
                corners = box.corners.size() == 4 ? box.corners : cornersOf(box.box);
            }
        }
    }
    // Comes before the outline is stored, because showPage clears it.
    if (page != page_)
        showPage(page);
    outline_ = outline;
    outlineCorners_ = outline.isEmpty() ? QPolygonF() : corners;
    canvas_->update();
    if (!outline_.isEmpty())
        bringIntoView(QRect(toCanvas(outline_.topLeft()), toCanvas(outline_.bottomRight())));
}

// The whole box where it fits, else its start: a line is read from the left.
void PagePane::bringIntoView(QRect box)
{
    constexpr int kMargin = 8;
    const int y = box.center().y();
    // Half the height each way from the centre covers the whole line: a box 20 high asks for 18
    // pixels above and below.
    const int yMargin = box.height() / 2 + kMargin;
    ensureVisible(box.right(), y, kMargin, yMargin);
    // The left end comes last, so it prevails when both ends do not fit.
    ensureVisible(box.left(), y, kMargin, yMargin);
}

void PagePane::showPage(int page)
{
    page_ = page;
    outline_ = {};
    outlineCorners_ = {};
    // A zoom the user chose is carried over to the next page.
    if (!zoomed_)
        fitWidth();
    canvas_->setPicture(shown() ? shown()->image : QImage(), scale_);
}

// Until the user zooms, the page fills the pane's width.
void PagePane::fitWidth()
{
    const PagePicture* picture = shown();
    if (!picture || picture->image.width() <= 0)
        return;
    // A viewport 462 wide leaves room for 460, so an image 920 wide is shown at 0.5.
    const int room = viewport()->width() - 2;
    scale_ = std::clamp(double(room) / picture->image.width(), kMinScale, kMaxScale);
}

void PagePane::setScale(double scale)
{
    zoomed_ = true;
    scale_ = std::clamp(scale, kMinScale, kMaxScale);
    canvas_->setPicture(shown() ? shown()->image : QImage(), scale_);
}

QPoint PagePane::toCanvas(QPoint imagePoint) const
{
    return QPoint(int(std::lround(imagePoint.x() * scale_)), int(std::lround(imagePoint.y() * scale_)));
}

void PagePane::clickedAt(QPoint canvasPoint)
{
    const PagePicture* picture = shown();
    if (!picture)
        return;
    // Cut off rather than rounded, to find the image pixel under the mouse: at scale 2, canvas x
    // 21 lies on image column 10.
    const QPoint point(int(canvasPoint.x() / scale_), int(canvasPoint.y() / scale_));
    if (const PaneLine* line = lineAt(picture->lines, point))
        emit lineClicked(line->line);
}

void PagePane::chooseRegion()
{
    if (!shown())
        return;
    choosing_ = true;
    canvas_->setCursor(Qt::CrossCursor);
    // Remembered only once: a second call would find the focus already on the canvas. The canvas
    // needs it to receive Escape.
    if (!focusBefore_)
        focusBefore_ = QApplication::focusWidget();
    canvas_->setFocus(Qt::OtherFocusReason);
}

void PagePane::pressedAt(QPoint canvasPoint, Qt::KeyboardModifiers modifiers)
{
    // Shift starts a region without Read Region having been chosen; a plain press picks a line.
    if (!choosing_ && !(modifiers & Qt::ShiftModifier)) {
        clickedAt(canvasPoint);
        return;
    }
    if (!shown())
        return;
    if (!focusBefore_)
        focusBefore_ = QApplication::focusWidget();
    canvas_->setFocus(Qt::OtherFocusReason);
    if (!band_)
        band_ = new QRubberBand(QRubberBand::Rectangle, canvas_);
    bandStart_ = canvasPoint;
    bandEnd_ = canvasPoint;
    band_->setGeometry(QRect(canvasPoint, QSize()));
    band_->show();
}

void PagePane::draggedTo(QPoint canvasPoint)
{
    // The band exists only during a drag, so other mouse moves end here.
    if (!band_)
        return;
    // A drag past the edge stops there: on a canvas 300 wide, x 350 counts as 300.
    bandEnd_ = QPoint(std::clamp(canvasPoint.x(), 0, canvas_->width()),
                      std::clamp(canvasPoint.y(), 0, canvas_->height()));
    // Sorted, so that a drag up or to the left also gives a proper rectangle.
    band_->setGeometry(QRect(QPoint(std::min(bandStart_.x(), bandEnd_.x()), std::min(bandStart_.y(), bandEnd_.y())),
                             QPoint(std::max(bandStart_.x(), bandEnd_.x()), std::max(bandStart_.y(), bandEnd_.y()))));
}

// A drag too short to be one leaves Read Region waiting for a drag.
void PagePane::releasedAt(QPoint canvasPoint)
{
    if (!band_)
        return;
    // Takes in the release point, which may differ from the last move.
    draggedTo(canvasPoint);
    delete band_;
    band_ = nullptr;
    const QPoint dragged = bandEnd_ - bandStart_;
    // Both directions must reach the least: 50 by 3 is still a click.
    const bool tooSmall = std::abs(dragged.x()) < kLeastDrag || std::abs(dragged.y()) < kLeastDrag;
    if (tooSmall && choosing_)
        return;
    // The choice is over before the signal goes out, so its receivers find the cursor and focus
    // restored.
    endChoice();
    const QRect region = regionOnImage(bandStart_, bandEnd_, scale_, shown()->image.size());
    if (!tooSmall && !region.isEmpty())
        emit regionChosen(page_, region);
}

// True when there was a region to give up.
bool PagePane::escape()
{
    if (!isChoosingRegion())
        return false;
    delete band_;
    band_ = nullptr;
    endChoice();
    emit regionGivenUp();
    return true;
}

void PagePane::endChoice()
{
    choosing_ = false;
    canvas_->setCursor(Qt::PointingHandCursor);
    if (focusBefore_)
        focusBefore_->setFocus(Qt::OtherFocusReason);
    // Emptied so that the next choice remembers the focus of its own time.
    focusBefore_ = nullptr;
}

// Ctrl+wheel zooms about the point under the mouse; the plain wheel scrolls.
void PagePane::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || !shown()) {
        QScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // A usual wheel notch reports 120, one step; finer wheels give fractions, so 60 zooms by half
    // a step.
    zoomAbout(event->position(), event->angleDelta().y() / 120.0);
}

void PagePane::zoomBy(int steps)
{
    if (shown())
        zoomAbout(QRectF(viewport()->rect()).center(), steps);
}

void PagePane::fitToWidth()
{
    // Also without a page, so that the next one shown is fitted.
    zoomed_ = false;
    if (!shown())
        return;
    fitWidth();
    canvas_->setPicture(shown()->image, scale_);
}

// The point of the page under at, in the viewport, stays where it is.
void PagePane::zoomAbout(QPointF at, double steps)
{
    // A purely sideways wheel would otherwise count as a zoom and end the fitting to the width.
    if (steps == 0.0)
        return;
    const QPointF imagePoint = (at + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())) / scale_;
    // Comes before the scroll bars are set, as their ranges follow the canvas size. At scale 1,
    // scrolled to 200 with the mouse at 100, the point is 300; one step in puts it at 375, so the
    // bar goes to 275. Reading scale_ again respects its limits.
    setScale(scale_ * std::pow(kZoomStep, steps));
    horizontalScrollBar()->setValue(int(imagePoint.x() * scale_ - at.x()));
    verticalScrollBar()->setValue(int(imagePoint.y() * scale_ - at.y()));
}

void PagePane::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (!zoomed_ && shown()) {
        fitWidth();
        canvas_->setPicture(shown()->image, scale_);
    }
}
