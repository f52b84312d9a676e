/*
 * Runs recognition jobs through the controller and carries their results into the editor and the
 * page pane. A run starts in recognise for whole files or in readRegion for part of one page;
 * regionPage_ tells finish which of the two has ended. What is asked for (paths_, chosen_) stays
 * apart from what is shown (shown_, shownPaths_, shownChosen_) until a result is accepted, so a
 * cancelled or failed run changes nothing on view. Cursor moves in the editor and clicks in the
 * pane are passed to each other.
 */
#include "page_session.h"

#include "dialogs.h"
#include "editor_lines.h"
#include "listing_replacement.h"
#include "page_image.h"
#include "page_pane.h"
#include "page_recognition.h"
#include "page_region.h"
#include "recognition_progress.h"
#include "text_1252.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>

#include <algorithm>
#include <utility>

namespace {

QString fileNames(const std::vector<std::string>& paths)
{
    QStringList names;
    for (const std::string& path : paths)
        names << shownFileName(path);
    return names.join(", ");
}

} // namespace

PageSession::PageSession(QPlainTextEdit& editor, QWidget& paneParent, Dialogs& dialogs,
                         std::function<bool()> mayDiscard, RecognitionJob job, QObject* parent)
    : QObject(parent)
    , editor_(editor)
    , dialogs_(dialogs)
    , mayDiscard_(std::move(mayDiscard))
    , controller_(std::move(job))
    , pane_(new PagePane(&paneParent))
    , progress_(new RecognitionProgressBar(&paneParent))
{
    pane_->hide();
    progress_->hide();
    connect(&controller_, &RecognitionController::progress, progress_, &RecognitionProgressBar::setProgress);
    connect(&controller_, &RecognitionController::finished, this, &PageSession::finish);
    connect(&controller_, &RecognitionController::failed, this, &PageSession::fail);
    connect(&controller_, &RecognitionController::cancelled, this, &PageSession::stopped);
    connect(progress_, &RecognitionProgressBar::cancelRequested, this, &PageSession::cancel);
    connect(&editor_, &QPlainTextEdit::cursorPositionChanged, this, &PageSession::followCursor);
    connect(pane_, &PagePane::lineClicked, this, &PageSession::goToLine);
    connect(pane_, &PagePane::regionChosen, this, &PageSession::readRegion);
    connect(pane_, &PagePane::regionGivenUp, this, [this] { emit status("No region read"); });
}

void PageSession::recognise(const std::vector<std::string>& paths, const ChosenPages& pages)
{
    paths_ = paths;
    chosen_ = pages;
    // finish compares the editor with this text to notice typing done during the run. Typing
    // already there when the run starts is not asked about again.
    textAtStart_ = editor_.toPlainText();
    // Without a region page, finish treats the result as a whole new listing.
    regionPage_.reset();
    progress_->setProgress(1, 1);
    progress_->show();
    emit status("Recognising " + fileNames(paths));
    controller_.start({paths, pages, {}});
}

void PageSession::addPages(const std::vector<std::string>& paths)
{
    if (!hasPages() || controller_.isRunning())
        return;
    if (editor_.toPlainText() != textRecognised_ && !mayDiscard_())
        return;
    std::vector<std::string> all = shownPaths_;
    ChosenPages chosen = shownChosen_;
    // Brings the choices to one entry per file shown, so that those added below line up with their
    // paths. An empty entry means all pages: a first file with pages {0, 2} chosen and one file
    // added give {{0, 2}, {}}.
    chosen.resize(all.size());
    for (const std::string& path : paths) {
        all.push_back(path);
        chosen.emplace_back();
    }
    recognise(all, chosen);
}

void PageSession::chooseRegion()
{
    if (!pane_->hasPages())
        return;
    pane_->chooseRegion();
    emit status("Drag a rectangle around the lines to read again, or press Esc");
}

void PageSession::readRegion(int page, const QRect& region)
{
    if (controller_.isRunning()) {
        emit status("The pages are being read: choose the region once they are");
        return;
    }
    if (page < 0 || static_cast<std::size_t>(page) >= shown_.pages.size())
        return;
    const ShownPage& shown = shown_.pages[static_cast<std::size_t>(page)];
    // Kept until the run ends: finish then knows that the result replaces lines of this page only.
    regionPage_ = page;
    progress_->setProgress(1, 1);
    progress_->show();
    emit status("Reading the region of " + pageName(page));
    // page counts among the pages shown, shown.page within its own file. If the third page shown
    // is page 4 of the second file, the job gets that file alone with {4} chosen.
    controller_.start({{shownPaths_[static_cast<std::size_t>(shown.file)]}, {{shown.page}}, region});
}

void PageSession::cancel()
{
    // The progress bar and regionPage_ are tidied in stopped, when the controller reports the
    // cancel.
    controller_.cancel();
}

void PageSession::stopped()
{
    regionPage_.reset();
    progress_->hide();
    emit status("Recognition cancelled");
}

void PageSession::fail(const QString& message)
{
    regionPage_.reset();
    progress_->hide();
    emit status(QString());
    // File names as the file system spells them (UTF-8), not as Windows-1252.
    dialogs_.messageBox("Error", message.toStdString(), MessageIcon::Warning, MessageButtons::Ok);
}

void PageSession::finish(const PagesRead& result)
{
    progress_->hide();
    // Takes the page and clears it in one step, so whichever way finishRegion returns, the next
    // run does not inherit it.
    if (const std::optional<int> page = std::exchange(regionPage_, std::nullopt)) {
        finishRegion(*page, result);
        return;
    }
    const bool typedMeanwhile = editor_.toPlainText() != textAtStart_;
    if (typedMeanwhile && !mayDiscard_()) {
        emit status("Recognition not applied");
        return;
    }
    // The editor's lines and the notes kept with the document come from this one list, so reading
    // n belongs to line n.
    const std::vector<LineReading> readings = recognisedReadings(result);
    std::vector<std::string> lines;
    lines.reserve(readings.size());
    for (const LineReading& reading : readings)
        lines.push_back(reading.text);
    setEditorLines(editor_, lines);
    keepReadings(*editor_.document(), readings);
    // Nothing recognised is saved yet: closing asks before it is lost.
    editor_.document()->setModified(true);
    shown_ = result;
    shownPaths_ = paths_;
    shownChosen_ = chosen_;
    // Undo steps of region reads in the earlier listing compare this number and then leave the new
    // pages alone.
    ++generation_;
    pane_->setPages(recognisedPictures(result));
    pane_->show();
    emit paneShown(true);
    editor_.moveCursor(QTextCursor::Start);
    // Called directly because the cursor may already be at the start, and then moveCursor gives no
    // signal for the new pages to follow.
    followCursor();
    // Read back from the editor, so that addPages later compares two texts in the same form.
    textRecognised_ = editor_.toPlainText();
    emit note(recognitionNote(result, fileNames(paths_)));
    emit listingRecognised();
}

// Typing on other pages' lines stays; typing on this page's is asked about.
void PageSession::finishRegion(int page, const PagesRead& result)
{
    if (result.pages.size() != 1 || static_cast<std::size_t>(page) >= shown_.pages.size())
        return;
    const ShownPage& region = result.pages.front();
    const QString read = regionNote(region, pageName(page));
    const int recognised = listingLineCount(shown_.pages[static_cast<std::size_t>(page)]);
    const PageLines place = pageLinesIn(lineOrigins(), page, recognised);
    // A region without listing lines ends here before any question is asked; otherwise mayDiscard_
    // is called only when the page's lines were typed into.
    if (listingLineCount(region) == 0 || (place.typedInto && !mayDiscard_())) {
        emit status(listingLineCount(region) == 0 ? read : QString("Region not applied"));
        return;
    }
    std::vector<LineReading> lines;
    for (const ShownLine& line : region.lines) {
        // Blank lines are skipped. Each reading carries the page's number among those shown, not
        // its place in this one-page result, so lineOrigins finds these lines again when another
        // region of the page is read.
        if (!isBlankLine(line.text))
            lines.push_back({line.text, line.doubtful, line.second, line.textAfterChecksum, page});
    }
    const PagesRead before = shown_;
    shown_ = withRegionRead(shown_, page, region);
    // The callback holds its own copies of the pages before and after, since shown_ moves on with
    // later reads. Undo shows the first copy and Redo the second, provided the session still
    // exists and shows the same recognition.
    replaceListingLines(editor_, place.first, place.count, lines,
                        [session = QPointer<PageSession>(this), generation = generation_, before,
                         after = shown_](bool undone) {
                            if (session && session->generation_ == generation)
                                session->showRegionRead(undone ? before : after);
                        });
    showRegionRead(shown_);
    goToLine(place.first);
    emit note(read);
}

void PageSession::showRegionRead(const PagesRead& pages)
{
    // finishRegion passes shown_ itself, and then this changes nothing; Undo and Redo pass a copy
    // held by the callback.
    shown_ = pages;
    pane_->updatePages(recognisedPictures(shown_));
    followCursor();
}

std::vector<LineOrigin> PageSession::lineOrigins() const
{
    std::vector<LineOrigin> origins;
    const ReadingNotes notes = readingNotes(*editor_.document());
    QTextBlock block = editor_.document()->firstBlock();
    // Notes and blocks are walked together and the shorter one ends the walk. A line without a
    // note gets page -1; a line noted on page 2 whose text was edited since gives {2, false}.
    for (std::size_t i = 0; i < notes.size() && block.isValid(); ++i, block = block.next()) {
        const std::optional<LineReading>& note = notes[i];
        origins.push_back({note ? note->page : -1, note && blockText(block) == note->text});
    }
    return origins;
}

// A file's name, and the page's number where the file has several.
QString PageSession::pageName(int page) const
{
    const ShownPage& shown = shown_.pages[static_cast<std::size_t>(page)];
    const std::string& path = shownPaths_[static_cast<std::size_t>(shown.file)];
    const auto pagesOfFile = std::count_if(shown_.pages.begin(), shown_.pages.end(),
                                           [&shown](const ShownPage& p) { return p.file == shown.file; });
    const QString name = shownFileName(path);
    // A PDF is given its page number even when one page of it is shown. shown.page counts from 0,
    // so 4 reads as "page 5".
    return pagesOfFile > 1 || isPdfName(path) ? QString("%1 page %2").arg(name).arg(shown.page + 1) : name;
}

void PageSession::forgetPages()
{
    controller_.cancel();
    // Keeps Undo steps of the listing that goes away from bringing its pages back into the pane.
    ++generation_;
    shown_ = {};
    shownPaths_.clear();
    shownChosen_.clear();
    if (!pane_->hasPages())
        return;
    pane_->setPages({});
    pane_->hide();
    emit paneShown(false);
}

void PageSession::followCursor()
{
    if (pane_->hasPages())
        pane_->setCurrentLine(editor_.textCursor().blockNumber());
}

void PageSession::goToLine(int line)
{
    // A line number outside the document gives an invalid block, and the cursor then stays where
    // it is.
    const QTextBlock block = editor_.document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    // Moving the cursor triggers followCursor, so a line clicked in the pane is also outlined
    // there by way of the editor.
    editor_.setTextCursor(QTextCursor(block));
    editor_.ensureCursorVisible();
    editor_.setFocus();
}
