#pragma once

#include "dialogs.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;
class QTimer;

// Chooses pages of a PDF file from small pictures of them. A picture is drawn
// only when its page comes into view, one at a time between events, so a file
// of a thousand pages opens at once and stays responsive.
class PagePicker : public QDialog {
public:
    PagePicker(QWidget* parent, const QString& title, const QString& file, int pageCount, PagePreviews preview);

    // Counted from 0, in order.
    std::vector<int> chosenPages() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawNextVisible();

    QListWidget* list_ = nullptr;
    QPushButton* read_ = nullptr;
    QTimer* drawing_ = nullptr;
    PagePreviews preview_;
    std::vector<bool> drawn_;
};
