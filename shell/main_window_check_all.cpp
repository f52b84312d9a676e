#include "main_window.h"

#include "bad_lines_panel.h"
#include "editor_lines.h"
#include "listing_check.h"
#include "listing_gaps.h"
#include "listing_editor.h"
#include "reading_notes.h"
#include "window_listing_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

namespace {

// Under the check boxes, down to the editor's bottom edge: the list, then
// the Apply Safe Repairs button 5 pixels below it (72 + 279 + 5 + 24 = 380).
constexpr QSize kPanelSize(210, 279);
constexpr QSize kSafeRepairsButtonSize(210, 24);
constexpr int kTypingPause = 400; // ms

QString appliedText(int count)
{
    return count == 0 ? QString("No safe repair found") : "Applied " + counted(count, "safe repair");
}

} // namespace

// What follows the Check All panel from the start. The panel itself, a tree
// view, is made at the first Check All: the window starts without it.
void MainWindow::followCheckAll()
{
    recheck_ = new QTimer(this);
    recheck_->setSingleShot(true);
    recheck_->setInterval(kTypingPause);
    // Not under a dialog: the panel changes only once the question is answered.
    connect(recheck_, &QTimer::timeout, this, [this] { dialogs_.whenClosed([this] { checkAll(); }); });
    // An entry may point at the wrong line as soon as the text changes, so
    // the panel and the gutter's marks are greyed until the check has run again.
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!checkAllShown())
            return;
        badLines_->setEnabled(false);
        safeRepairsButton_->setEnabled(false);
        editor_->setMarksStale();
        recheck_->start();
    });
    // The check boxes change what is a bad line.
    for (QCheckBox* box : {lineNumberBox_, autocorrectBox_}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            if (checkAllShown())
                checkAll();
        });
    }
}

// Under the check boxes and after them in the keyboard's round, as if it
// had been there from the start.
BadLinesPanel& MainWindow::badLinesPanel()
{
    if (badLines_)
        return *badLines_;
    badLines_ = new BadLinesPanel(inner_);
    badLines_->setFixedSize(kPanelSize);
    badLines_->hide();
    connect(badLines_, &BadLinesPanel::jumpRequested, this, &MainWindow::goToLine);
    connect(badLines_, &BadLinesPanel::lineShown, this, &MainWindow::showLine);
    // Queued: the panel is filled anew once the repair is in, which must not
    // happen inside its own mouse or key event.
    connect(badLines_, &BadLinesPanel::repairRequested, this, &MainWindow::applyRepair, Qt::QueuedConnection);
    safeRepairsButton_ = new QPushButton("Apply Safe Repairs", inner_);
    safeRepairsButton_->setFixedSize(kSafeRepairsButtonSize);
    safeRepairsButton_->hide();
    connect(safeRepairsButton_, &QPushButton::clicked, this, &MainWindow::applySafeRepairs);
    const int underBoxes = controlColumn_->indexOf(loaderBox_) + 1;
    controlColumn_->insertWidget(underBoxes, badLines_);
    controlColumn_->insertWidget(underBoxes + 1, safeRepairsButton_);
    setTabOrder(loaderBox_, badLines_);
    setTabOrder(badLines_, safeRepairsButton_);
    return *badLines_;
}

bool MainWindow::checkAllShown() const
{
    return badLines_ && !badLines_->isHidden();
}

// The listing lines as the autocheck sees them, read in one pass.
std::vector<std::string> MainWindow::checkAllLines()
{
    std::vector<std::string> lines = editorLines(*editor_);
    lines.resize(static_cast<std::size_t>(view_->lineCount()));
    if (lines.empty())
        lines.emplace_back(); // line 1 of an empty editor is examined all the same
    return lines;
}

// The autocheck's options from the check boxes, going on past every bad line;
// recognised lines still in doubt are reported as moltara-check reports them.
ListingOptions MainWindow::checkAllOptions(FixMode fix, const std::vector<std::string>& lines) const
{
    ListingOptions options;
    options.line = {lineNumberBox_->isChecked(), autocorrectBox_->isChecked()};
    options.all = true;
    options.fix = fix;
    keptReadings(*editor_->document(), lines, options);
    return options;
}

// Every bad line at once, with the autocheck's messages and the repairs that
// moltara-check --fix finds; nothing is written into the code buffer and the
// marks stay as they are.
void MainWindow::checkAll()
{
    recheck_->stop();
    const std::vector<std::string> lines = checkAllLines();
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const ListingOptions options = checkAllOptions(FixMode::Suggest, lines);
    ListingResult result = checkListing(views, options);
    // A line missing or one too many is one entry, not one for every line after it.
    gatherLineGaps(views, options, result);
    badLinesPanel().showCheck(result);
    editor_->setMarkedLines(badLines_->badLines());
    badLines_->setEnabled(true);
    badLines_->show();
    safeRepairsButton_->setEnabled(badLines_->sureRepairCount() > 0);
    safeRepairsButton_->show();
}

// The next bad line's row, or else the last one's, becomes the current one
// and the keyboard stays in the panel, so that it can go on from there; the
// repair greyed the panel, which sent the focus on.
void MainWindow::applyRepair(int index, const QByteArray& text)
{
    repairEditorLine(*editor_, index, text.toStdString());
    editor_->setTextCursor(QTextCursor(editor_->document()->findBlockByNumber(index)));
    checkAll();
    badLines_->selectBadLine(badLines_->nearestBadLine(index - 1, false));
    badLines_->setFocus(Qt::OtherFocusReason);
}

// Every repair that moltara-check --fix makes by itself, each its own undo step.
void MainWindow::applySafeRepairs()
{
    const std::vector<std::string> lines = checkAllLines();
    const ListingResult result = checkListing(lines, checkAllOptions(FixMode::Apply, lines));
    const std::vector<RewrittenLine> repaired = repairedLines(result);
    for (const RewrittenLine& line : repaired)
        repairEditorLine(*editor_, line.index, line.text);
    status_->showNote(StatusLine::Note::Found, appliedText(static_cast<int>(repaired.size())));
    checkAll();
}

void MainWindow::nextBadLine()
{
    goToBadLine(false);
}

void MainWindow::previousBadLine()
{
    goToBadLine(true);
}

// A panel greyed by typing is checked again first, so F8 never follows a
// stale entry. The keyboard goes to the entry, the editor shows its line;
// past the last bad line, or before the first, to the nearest one.
void MainWindow::goToBadLine(bool backwards)
{
    if (!checkAllShown() || !badLines_->isEnabled())
        checkAll();
    const int line = badLines_->nearestBadLine(editor_->textCursor().blockNumber(), backwards);
    if (line < 0)
        return;
    showLine(line);
    badLines_->selectBadLine(line);
    badLines_->setFocus(Qt::ShortcutFocusReason);
}

// -1 goes back to the editor where its cursor is.
void MainWindow::goToLine(int index)
{
    if (index >= 0) {
        if (!editor_->document()->findBlockByNumber(index).isValid())
            return;
        showLine(index);
        badLines_->selectBadLine(index);
    }
    editor_->setFocus();
}

// The cursor goes to the line's start, the focus stays where it is.
void MainWindow::showLine(int index)
{
    const QTextBlock block = editor_->document()->findBlockByNumber(index);
    if (!block.isValid())
        return;
    editor_->setTextCursor(QTextCursor(block));
    editor_->ensureCursorVisible();
}
