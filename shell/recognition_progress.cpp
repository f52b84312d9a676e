/*
 * A progress bar and a Cancel button in one row. The widget stops nothing itself: a click is
 * passed on as cancelRequested.
 */
#include "recognition_progress.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

RecognitionProgressBar::RecognitionProgressBar(QWidget* parent)
    : QWidget(parent)
    , bar_(new QProgressBar(this))
    , cancel_(new QPushButton("Cancel", this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    bar_->setTextVisible(true);
    bar_->setFixedWidth(160);
    // A click on Cancel leaves the keyboard focus where it was.
    cancel_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(bar_);
    layout->addWidget(cancel_);
    setProgress(0, 1);
    connect(cancel_, &QPushButton::clicked, this, &RecognitionProgressBar::cancelRequested);
}

// The bar fills as pages are started; page 1 of 1 shows an empty bar that
// runs until the page is done.
void RecognitionProgressBar::setProgress(int page, int pages)
{
    // At least 1, because a range of 0 to 0 turns a QProgressBar into a busy indicator. Page 3 of
    // 5 gives the value 2 in 0 to 5, under the text "page 3 of 5".
    bar_->setRange(0, std::max(1, pages));
    bar_->setValue(std::clamp(page - 1, 0, std::max(1, pages)));
    bar_->setFormat(QString("page %1 of %2").arg(std::max(1, page)).arg(std::max(1, pages)));
}

QString RecognitionProgressBar::text() const
{
    return bar_->text();
}
