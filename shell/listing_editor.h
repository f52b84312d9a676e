#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The listing editor: fixed-pitch font, no wrapping, a selection that stays
// visible without the focus, Tab inserted as text. The window's own
// shortcuts and dropped files are left to the window.
class ListingEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ListingEditor(QWidget* parent = nullptr);

signals:
    void filesDropped(const QStringList& paths);

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// "courier" at 12 points, or the system's fixed-pitch font where no courier look-alike exists.
QFont listingFont();
