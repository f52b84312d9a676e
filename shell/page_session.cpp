#include "page_session.h"

#include "dialogs.h"
#include "editor_lines.h"
#include "page_pane.h"
#include "recognition_progress.h"
#include "text_1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>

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
}

void PageSession::recognise(const std::vector<std::string>& paths, const ChosenPages& pages)
{
    paths_ = paths;
    textAtStart_ = editor_.toPlainText();
    progress_->setProgress(1, 1);
    progress_->show();
    emit status("Recognising " + fileNames(paths));
    controller_.start(paths, pages);
}

void PageSession::cancel()
{
    controller_.cancel();
}

void PageSession::stopped()
{
    progress_->hide();
    emit status("Recognition cancelled");
}

void PageSession::fail(const QString& message)
{
    progress_->hide();
    emit status(QString());
    // File names as the file system spells them (UTF-8), not as Windows-1252.
    dialogs_.messageBox("Error", message.toStdString(), MessageIcon::Warning, MessageButtons::Ok);
}

void PageSession::finish(const PagesRead& result)
{
    progress_->hide();
    const bool typedMeanwhile = editor_.toPlainText() != textAtStart_;
    if (typedMeanwhile && !mayDiscard_()) {
        emit status("Recognition not applied");
        return;
    }
    const std::vector<LineReading> readings = recognisedReadings(result);
    std::vector<std::string> lines;
    for (const LineReading& reading : readings)
        lines.push_back(reading.text);
    setEditorLines(editor_, lines);
    keepReadings(*editor_.document(), readings);
    // Nothing recognised is saved yet: closing asks before it is lost.
    editor_.document()->setModified(true);
    pane_->setPages(recognisedPictures(result));
    pane_->show();
    emit paneShown(true);
    editor_.moveCursor(QTextCursor::Start);
    followCursor();
    emit status(recognitionNote(result, fileNames(paths_)));
    emit listingRecognised();
}

void PageSession::forgetPages()
{
    controller_.cancel();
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
    const QTextBlock block = editor_.document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    editor_.setTextCursor(QTextCursor(block));
    editor_.ensureCursorVisible();
    editor_.setFocus();
}
