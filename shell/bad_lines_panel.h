#pragma once

#include "listing_check.h"

#include <QListWidget>

// Every bad line of the last Check All, one row each: "Line N: " and the
// status bar's message for it. Enter or a double-click asks to go there.
class BadLinesPanel : public QListWidget {
    Q_OBJECT
public:
    explicit BadLinesPanel(QWidget* parent = nullptr);

    void showFaults(const std::vector<LineFault>& faults);
    // The index (from 0) of the next bad line after the given one, or before
    // it; -1 when there is none.
    int nextBadLine(int index, bool backwards) const;

signals:
    void jumpRequested(int index);
};
