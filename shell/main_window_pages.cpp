#include "main_window.h"

#include "file_read.h"
#include "page_image.h"
#include "pdf_pages.h"
#include "listing_editor.h"
#include "page_job.h"
#include "page_pane.h"
#include "page_session.h"
#include "recognition_progress.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

void MainWindow::createPageSession(RecognitionJob job)
{
    if (!job) {
        job = [](const RecognitionRequest& request, const std::atomic<bool>& cancelled,
                 const RecognitionProgress& progress) { return readPageImages(request, cancelled, progress); };
    }
    pages_ = new PageSession(
        *editor_, *inner_, dialogs_, [this] { return mayDiscardChanges(); }, std::move(job), this);
    // As tall as the editor; as wide as the window lets it be.
    pages_->pane()->setFixedHeight(editor_->height());
    pages_->pane()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    besideListing_->addWidget(pages_->pane(), 0, Qt::AlignTop);
    // The status bar keeps the height of its text field, so the editor keeps
    // its place above it; the progress and its Cancel button fit into it.
    const int height = statusBar()->sizeHint().height();
    statusBar()->addPermanentWidget(pages_->progressBar());
    statusBar()->setFixedHeight(height);
    pages_->progressBar()->setMaximumHeight(height);
    connect(pages_, &PageSession::paneShown, this, &MainWindow::showPagePane);
    connect(pages_, &PageSession::status, this, [this](const QString& text) { status_->showMessage(text); });
    connect(pages_, &PageSession::note, this,
            [this](const QString& text) { status_->showNote(StatusLine::Note::Read, text); });
    // A result that comes while a question is open waits for its answer.
    pages_->setResultGate([this](std::function<void()> handOver) { dialogs_.whenClosed(std::move(handOver)); });
    // The listing came from a page and has no file yet: saving asks where it
    // goes. Nobody has checked it: no tape is offered, as after Open Text.
    connect(pages_, &PageSession::listingRecognised, this, [this] {
        state_.textPath.clear();
        state_.listingPath.clear();
        updateTitle();
        setCommandEnabled(Command::SaveTap, false);
        setCommandEnabled(Command::SaveTzx, false);
    });
}

void MainWindow::readRegion()
{
    pages_->chooseRegion();
}

// Every path a page image that is a regular file; else the first that is
// not is named, and nothing is read.
bool MainWindow::mayReadAsPages(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::string why;
        if (!isPageImageName(path) || isPdfName(path))
            why = "not a page image (PDF files are opened alone)";
        else if (isOtherThanRegularFile(path))
            why = "not a regular file";
        if (!why.empty()) {
            dialogs_.messageBox("Error", std::string("Could not read ").append(path).append(": ").append(why),
                                MessageIcon::Warning, MessageButtons::Ok);
            return false;
        }
    }
    return true;
}

void MainWindow::openPageFiles(const std::vector<std::string>& paths)
{
    // Files of other kinds are opened one at a time: the first.
    if (paths.size() == 1 || !std::all_of(paths.begin(), paths.end(), isPageImageName)) {
        openListingFile(paths.front());
        return;
    }
    if (mayReadAsPages(paths))
        pages_->recognise(paths);
}

// The pages chosen are read after those shown, as one listing.
void MainWindow::addPages()
{
    if (!pages_->hasPages())
        return;
    const std::vector<std::string> paths = dialogs_.askOpenPaths("Add pages", "c:\\", openDialogFilter());
    if (!paths.empty() && mayReadAsPages(paths))
        pages_->addPages(paths);
}

void MainWindow::recognisePages(const std::string& path)
{
    // Refused here: a FIFO would hold the worker, and the window's closing with it.
    if (isOtherThanRegularFile(path)) {
        dialogs_.messageBox("Error", "Could not read " + path + ": not a regular file", MessageIcon::Warning,
                            MessageButtons::Ok);
        return;
    }
    if (isPdfName(path)) {
        recognisePdfPages(path);
        return;
    }
    pages_->recognise({path});
}

// The pages are chosen from small pictures drawn from this reading of the
// file; recognition reads it again on its worker and renders only those.
void MainWindow::recognisePdfPages(const std::string& path)
{
    std::string bytes, reason;
    std::shared_ptr<PdfDocument> pdf;
    if (readWholeFile(path, bytes, reason))
        pdf = openPdf(std::move(bytes), reason);
    if (!pdf) {
        dialogs_.messageBox("Error", "Could not read " + path + ": " + reason, MessageIcon::Warning,
                            MessageButtons::Ok);
        return;
    }
    const PagePreviews preview = [pdf](int page, int side) {
        RenderedPage rendered;
        renderPdfPreview(*pdf, page, side, rendered);
        return PagePreview{rendered.width, rendered.height, std::move(rendered.gray)};
    };
    const std::vector<int> chosen = dialogs_.askPages("Pages to read", path, pdf->pages, preview);
    if (!chosen.empty())
        pages_->recognise({path}, {chosen});
}

// The window keeps its 630 x 442 size while no page is shown. While one is,
// it takes the width its layout asks for, as far as the screen allows and
// the pane can give way. When the pane goes, a window the user left where
// the pane put it goes back to where it stood.
void MainWindow::showPagePane(bool shown)
{
    for (Command command : kPageCommands)
        setCommandEnabled(command, shown);
    if (shown == placeBeforePane_.has_value())
        return;
    if (!shown) {
        setFixedSize(placeBeforePane_->size());
        if (pos() == placeWithPane_)
            move(placeBeforePane_->topLeft());
        placeBeforePane_.reset();
        return;
    }
    placeBeforePane_ = QRect(pos(), size());
    int wide = sizeHint().width();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (screen)
        wide = std::clamp(available.width() - (frameGeometry().width() - width()), minimumSizeHint().width(), wide);
    setFixedWidth(wide);
    // Grown to the right: moved back on screen where it went over the edge.
    if (screen && frameGeometry().right() > available.right())
        move(std::max(available.left(), x() - (frameGeometry().right() - available.right())), y());
    placeWithPane_ = pos();
}

void MainWindow::zoomPageIn()
{
    pages_->pane()->zoomBy(1);
}

void MainWindow::zoomPageOut()
{
    pages_->pane()->zoomBy(-1);
}

void MainWindow::fitPage()
{
    pages_->pane()->fitToWidth();
}
