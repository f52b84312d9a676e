#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <vector>

class LineGutter;
class LookAlikeHighlighter;

// The listing editor: fixed-pitch font, no wrapping, a selection that stays
// visible without the focus, Tab inserted as text (Ctrl+Tab and Shift+Tab
// leave it). The window's own shortcuts, Alt's keys and dropped files are
// left to the window. A gutter at its left numbers the lines and marks the
// bad ones; look-alikes of hex digits are tinted.
class ListingEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ListingEditor(QWidget* parent = nullptr);

    // Larger or smaller by whole points, between 6 and 72; resetZoom goes
    // back to the listing font's 12 points.
    void zoomBy(int points);
    void resetZoom();

    void setLookAlikesShown(bool shown);
    bool lookAlikesShown() const;
    // Lines (from 0) marked in the gutter, until the next call.
    void setMarkedLines(std::vector<int> lines);
    const std::vector<int>& markedLines() const { return marked_; }
    // Greys the marks while the text has changed since they were set.
    void setMarksStale();
    QWidget* gutter() const;
    int gutterWidth() const;
    // Where the mark of a bad line stands in the gutter, left to right.
    int markColumnWidth() const;

signals:
    void filesDropped(const QStringList& paths);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class LineGutter;
    void paintGutter(QPaintEvent* event);
    void fitGutter();
    void placeGutter();
    void followScroll(const QRect& rect, int dy);

    LineGutter* gutter_ = nullptr;
    LookAlikeHighlighter* lookAlikes_ = nullptr;
    std::vector<int> marked_; // sorted
    bool marksStale_ = false;
    int wheelRest_ = 0; // a fine-grained wheel's turn not yet a whole step
};

// DejaVu Sans Mono at 12 points, installed with the program: its 0 and O,
// 1, l and I differ at a glance. Where it is missing, the system's
// fixed-pitch font at 12 points.
QFont listingFont();

// The colour of a bad line's mark in the gutter, and of a mark the text
// has changed under.
QColor badLineMarkColour();
QColor staleMarkColour();
