#pragma once

#include "page_picture.h"

#include <QScrollArea>

class PageCanvas;

// Shows the page that holds the current listing line, outlines that line,
// and reports which line a click on the page hits. Ctrl+wheel zooms.
class PagePane : public QScrollArea {
    Q_OBJECT
public:
    explicit PagePane(QWidget* parent = nullptr);

    void setPages(std::vector<PagePicture> pages);
    bool hasPages() const { return !pages_.empty(); }
    void setCurrentLine(int line);

    int currentPage() const { return page_; }
    // The outlined box in image pixels; empty when the current line has none.
    QRect outline() const { return outline_; }
    double scale() const { return scale_; }
    void setScale(double scale);
    // Image pixels to the canvas's pixels and back, at the current scale.
    QPoint toCanvas(QPoint imagePoint) const;
    QWidget* canvas() const;

signals:
    void lineClicked(int line);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PageCanvas;
    void showPage(int page);
    void fitWidth();
    void bringIntoView(QRect box);
    void clickedAt(QPoint canvasPoint);
    const PagePicture* shown() const;

    std::vector<PagePicture> pages_;
    PageCanvas* canvas_ = nullptr;
    int page_ = -1;
    QRect outline_;
    double scale_ = 1.0;
    bool zoomed_ = false; // the user chose a scale: resizing no longer fits the page
};
