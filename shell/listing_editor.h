#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The listing editor: fixed-pitch font, no wrapping, a selection that stays
// visible without the focus, Tab inserted as text (Ctrl+Tab and Shift+Tab
// leave it). The window's own shortcuts, Alt's keys and dropped files are
// left to the window.
class ListingEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ListingEditor(QWidget* parent = nullptr);

    // Larger or smaller by whole points, between 6 and 72; resetZoom goes
    // back to the listing font's 12 points.
    void zoomBy(int points);
    void resetZoom();

signals:
    void filesDropped(const QStringList& paths);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int wheelRest_ = 0; // a fine-grained wheel's turn not yet a whole step
};

// DejaVu Sans Mono at 12 points, installed with the program: its 0 and O,
// 1, l and I differ at a glance. Where it is missing, the system's
// fixed-pitch font at 12 points.
QFont listingFont();
