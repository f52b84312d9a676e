#include "main_window.h"

#include "autocheck.h"
#include "bad_lines_panel.h"
#include "listing_check.h"
#include "listing_editor.h"
#include "window_listing_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QTextBlock>
#include <QTimer>

namespace {

// Under the check boxes, down to the editor's bottom edge.
constexpr QSize kPanelSize(210, 332);
constexpr int kTypingPause = 400; // ms

} // namespace

void MainWindow::createBadLinesPanel()
{
    badLines_ = new BadLinesPanel(inner_);
    badLines_->setFixedSize(kPanelSize);
    badLines_->hide();
    connect(badLines_, &BadLinesPanel::jumpRequested, this, &MainWindow::goToLine);
    recheck_ = new QTimer(this);
    recheck_->setSingleShot(true);
    recheck_->setInterval(kTypingPause);
    connect(recheck_, &QTimer::timeout, this, &MainWindow::checkAll);
    // An entry may point at the wrong line as soon as the text changes, so
    // the panel is greyed until the check has run again.
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (badLines_->isHidden())
            return;
        badLines_->setEnabled(false);
        recheck_->start();
    });
}

// Every bad line at once, with the autocheck's messages; nothing is written
// into the code buffer and the marks stay as they are.
void MainWindow::checkAll()
{
    recheck_->stop();
    ListingView& view = *view_;
    std::vector<std::string> lines;
    for (int i = 0, n = view.lineCount(); i < n; ++i)
        lines.push_back(view.lineText(i));
    if (lines.empty())
        lines.emplace_back(); // line 1 of an empty editor is examined all the same
    ListingOptions options;
    options.line.lineNumberCheck = lineNumberBox_->isChecked();
    options.all = true;
    const ListingResult result = checkListing(lines, options);
    badLines_->showFaults(result.faults);
    badLines_->setEnabled(true);
    badLines_->show();
}

void MainWindow::nextBadLine()
{
    goToBadLine(false);
}

void MainWindow::previousBadLine()
{
    goToBadLine(true);
}

// A panel greyed by typing is checked again first, so F8 never follows a stale entry.
void MainWindow::goToBadLine(bool backwards)
{
    if (badLines_->isHidden() || !badLines_->isEnabled())
        checkAll();
    const int line = badLines_->nextBadLine(editor_->textCursor().blockNumber(), backwards);
    if (line >= 0)
        goToLine(line);
}

void MainWindow::goToLine(int index)
{
    const QTextBlock block = editor_->document()->findBlockByNumber(index);
    if (!block.isValid())
        return;
    editor_->setTextCursor(QTextCursor(block));
    editor_->setFocus();
    for (int row = 0; row < badLines_->count(); ++row) {
        if (badLines_->item(row)->data(Qt::UserRole).toInt() == index)
            badLines_->setCurrentRow(row);
    }
}
