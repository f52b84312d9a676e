#pragma once

#include "page_picture.h"

#include <QPointer>
#include <QScrollArea>

class PageCanvas;
class QRubberBand;

// Shows the page that holds the current listing line, outlines that line,
// and reports which line a click on the page hits. Ctrl+wheel zooms.
// Shift+drag, or a drag after chooseRegion, chooses a region of the page to
// read again; Esc gives it up.
class PagePane : public QScrollArea {
    Q_OBJECT
public:
    explicit PagePane(QWidget* parent = nullptr);

    // Wide enough for a listing column at a readable scale; it may give way
    // down to the least width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setPages(std::vector<PagePicture> pages);
    // The same pages with other lines: the page shown and the zoom stay.
    void updatePages(std::vector<PagePicture> pages);
    bool hasPages() const { return !pages_.empty(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    void setCurrentLine(int line);

    int currentPage() const { return page_; }
    // The outlined box in image pixels; empty when the current line has none.
    QRect outline() const { return outline_; }
    // The corners of the current line's box, turned with the page where it
    // was read turned; empty when the line has none.
    QPolygonF outlineCorners() const { return outlineCorners_; }
    double scale() const { return scale_; }
    void setScale(double scale);
    // Steps of the wheel's zoom about the middle of the view; fitToWidth
    // goes back to the page filling the pane's width.
    void zoomBy(int steps);
    void fitToWidth();
    // Image pixels to the canvas's pixels and back, at the current scale.
    QPoint toCanvas(QPoint imagePoint) const;
    QWidget* canvas() const;

    // The next drag on the page, Shift or not, chooses a region.
    void chooseRegion();
    bool isChoosingRegion() const { return choosing_ || band_; }

signals:
    void lineClicked(int line);
    // A region of the page shown, in the image's pixels.
    void regionChosen(int page, QRect region);
    void regionGivenUp();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PageCanvas;
    void showPage(int page);
    void fitWidth();
    void zoomAbout(QPointF at, double steps);
    void bringIntoView(QRect box);
    void clickedAt(QPoint canvasPoint);
    void pressedAt(QPoint canvasPoint, Qt::KeyboardModifiers modifiers);
    void draggedTo(QPoint canvasPoint);
    void releasedAt(QPoint canvasPoint);
    bool escape();
    void endChoice();
    const PagePicture* shown() const;

    std::vector<PagePicture> pages_;
    PageCanvas* canvas_ = nullptr;
    int page_ = -1;
    QRect outline_;
    QPolygonF outlineCorners_;
    double scale_ = 1.0;
    bool zoomed_ = false;           // the user chose a scale: resizing no longer fits the page
    bool choosing_ = false;         // Read Region was chosen: the next drag is a region
    QRubberBand* band_ = nullptr;   // while a region is dragged
    QPoint bandStart_, bandEnd_;    // where the drag started and where it stands, on the canvas
    QPointer<QWidget> focusBefore_; // the keyboard goes back there once the region is chosen
};
