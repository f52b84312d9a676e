#pragma once

#include "listing_check.h"

#include <QByteArray>
#include <QTreeWidget>

#include <vector>

// Every bad line of the last Check All, one row each with the status bar's
// message for it, and under it the repairs offered for it, one row each.
// Enter or a double-click on a bad line asks to go there; a click or Enter
// on a repair asks to put it in place of its line; Esc asks to go back to
// the editor at the current entry's line. The line of an entry reached by
// the keyboard is shown.
class BadLinesPanel : public QTreeWidget {
    Q_OBJECT
public:
    explicit BadLinesPanel(QWidget* parent = nullptr);

    void showCheck(const ListingResult& result);
    // The index (from 0) of the next bad line after the given one, or before
    // it; -1 when there is none.
    int nextBadLine(int index, bool backwards) const;
    // The same, or where there is none that way, the nearest the other way.
    int nearestBadLine(int index, bool backwards) const;
    // The bad lines listed (from 0), in order.
    std::vector<int> badLines() const;
    // Makes the bad line's row the current one.
    void selectBadLine(int index);
    // Repairs that Apply Safe Repairs would make, among those shown.
    int sureRepairCount() const { return sureRepairs_; }

signals:
    // -1: back to the editor where it was.
    void jumpRequested(int index);
    void lineShown(int index);
    // text is the repaired line in the listing's 8-bit characters.
    void repairRequested(int index, const QByteArray& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void addBadLine(const LineFault& fault, const LineRepair* hints, const LineRepair* hintsEnd);
    bool requestRepair(const QTreeWidgetItem* item);

    int sureRepairs_ = 0;
    bool secondClick_ = false; // the press under way made a double-click
};
