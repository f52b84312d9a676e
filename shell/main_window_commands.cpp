#include "main_window.h"

#include "autocheck.h"
#include "code_buffer.h"
#include "listing_editor.h"
#include "listing_text.h"
#include "page_image.h"
#include "page_job.h"
#include "page_session.h"
#include "save_image.h"
#include "text_1252.h"
#include "window_listing_view.h"
#include "window_title.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QTextDocument>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

const std::array<MainWindow::CommandRow, kCommandCount> MainWindow::kCommandTable = {{
    {"Open Text\tCtrl+O", {QKeySequence(Qt::CTRL | Qt::Key_O)}, &MainWindow::openText},
    {"Save Text", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &MainWindow::saveText},
    {"Save TAP", {QKeySequence(Qt::CTRL | Qt::Key_T)}, &MainWindow::saveTap},
    {"Save TZX", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)}, &MainWindow::saveTzx},
    {"Save BIN", {QKeySequence(Qt::CTRL | Qt::Key_B)}, &MainWindow::saveBin},
    {"Start autocheck\tCtrl+A", {QKeySequence(Qt::CTRL | Qt::Key_A)}, &MainWindow::startAutocheck},
    {"Quick Save Text\tCtrl+S", {QKeySequence(Qt::CTRL | Qt::Key_S)}, &MainWindow::quickSave},
    // Ctrl+= is Ctrl++ without Shift on keyboards that put + above =.
    {"Zoom In\tCtrl++",
     {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
     &MainWindow::zoomIn},
    {"Zoom Out\tCtrl+-", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &MainWindow::zoomOut},
    {"Normal Size\tCtrl+0", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &MainWindow::zoomReset},
    {"Save WAV", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)}, &MainWindow::saveWav},
    {"Tape Details...", {QKeySequence(Qt::CTRL | Qt::Key_D)}, &MainWindow::tapeDetails},
    {"Check All\tCtrl+L", {QKeySequence(Qt::CTRL | Qt::Key_L)}, &MainWindow::checkAll},
    {"Next Bad Line\tF8", {QKeySequence(Qt::Key_F8)}, &MainWindow::nextBadLine},
    {"Previous Bad Line\tShift+F8", {QKeySequence(Qt::SHIFT | Qt::Key_F8)}, &MainWindow::previousBadLine},
    {"Apply Safe Repairs", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}, &MainWindow::applySafeRepairs},
    {"Read Region\tCtrl+R", {QKeySequence(Qt::CTRL | Qt::Key_R)}, &MainWindow::readRegion},
    // The editor's own keys, with Select All off Ctrl+A, which is the autocheck's.
    {"Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &MainWindow::undo},
    {"Redo", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &MainWindow::redo},
    {"Cut", {QKeySequence(Qt::CTRL | Qt::Key_X)}, &MainWindow::cut},
    {"Copy", {QKeySequence(Qt::CTRL | Qt::Key_C)}, &MainWindow::copy},
    {"Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)}, &MainWindow::paste},
    {"Select All", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}, &MainWindow::selectAll},
    // The page's zoom: the editor's keys with Alt.
    {"Zoom Page In",
     {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal)},
     &MainWindow::zoomPageIn},
    {"Zoom Page Out", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus)}, &MainWindow::zoomPageOut},
    {"Fit Page to Width", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0)}, &MainWindow::fitPage},
    {"Keyboard Shortcuts", {QKeySequence(Qt::Key_F1)}, &MainWindow::showShortcuts},
    {"About Moltara", {}, &MainWindow::showAbout},
    {"Add Pages...", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, &MainWindow::addPages},
    {"Show Look-alikes", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}, &MainWindow::showLookAlikes},
}};

void MainWindow::runCommand(Command command)
{
    (this->*kCommandTable[static_cast<std::size_t>(command)].run)();
}

ListingView& MainWindow::listingView()
{
    return *view_;
}

QString MainWindow::statusText() const
{
    return status_->text();
}

void MainWindow::setCommandEnabled(Command command, bool enabled)
{
    commandAction(command)->setEnabled(enabled);
}

// After a save that wrote its file, the status bar says what it wrote; a save
// that failed or was cancelled takes back what an earlier one said.
void MainWindow::saveAndReport(const std::function<void()>& save, const std::function<QString()>& files)
{
    files_.takeWritten();
    save();
    const std::optional<SaveRecorder::Written> written = files_.takeWritten();
    if (!written) {
        status_->forgetNote(StatusLine::Note::Saved);
        return;
    }
    const QString what = files ? files() : counted(static_cast<long long>(written->bytes), "byte");
    status_->showNote(StatusLine::Note::Saved, "Saved " + shownFileName(written->path) + (files ? ": " : ", ") + what);
}

// What the window says of the listing is true of it as it was: a change of
// the text takes it back. The autocheck's own messages stay.
void MainWindow::forgetNotesWithTheText()
{
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] { status_->forgetNote(); });
}

void MainWindow::saveTap()
{
    saveImage(ImageKind::Tap);
}

void MainWindow::saveTzx()
{
    saveImage(ImageKind::Tzx);
}

void MainWindow::saveBin()
{
    saveImage(ImageKind::Bin);
}

// A pass that finds every line right enables the image commands; the status
// bar then keeps what it found, after any autocorrection's note.
void MainWindow::startAutocheck()
{
    autocorrectOn = autocorrectBox_->isChecked();
    runAutocheck(*view_);
    if (!commandAction(Command::SaveBin)->isEnabled())
        return;
    const QString found = "OK: " + counted(codeLength / 10, "line") + ", " + counted(codeLength, "byte");
    const QString before = status_->text();
    status_->showNote(StatusLine::Note::Found, before.isEmpty() ? found : before + " - " + found);
}

// Loading a file replaces the listing: typing not yet saved is never thrown away unasked.
bool MainWindow::mayDiscardChanges()
{
    return !editor_->document()->isModified()
        || dialogs_.messageBox("Warning", "File not saved, discard changes?", MessageIcon::Warning,
                               MessageButtons::YesNoDefaultNo)
        == MessageAnswer::Yes;
}

bool MainWindow::loadListing(const std::string& path)
{
    std::string note;
    const bool loaded = loadListingText(*editor_, path, dialogs_, &note);
    if (!note.empty())
        view_->setStatus(note);
    if (!loaded)
        return false;
    state_.textSaved = true;
    state_.listingPath = path;
    pages_->forgetPages();
    updateTitle();
    return true;
}

void MainWindow::saveListing(const std::string& path, bool askBeforeOverwrite)
{
    saveAndReport([&] {
        if (saveListingText(*editor_, path, askBeforeOverwrite, dialogs_, files_)) {
            state_.listingPath = path;
            updateTitle();
        }
    });
    state_.textSaved = true;
}

void MainWindow::updateTitle()
{
    setWindowTitle(mainWindowTitle(state_.listingPath, editor_->document()->isModified()));
}

void MainWindow::openText()
{
    if (!mayDiscardChanges())
        return;
    const std::vector<std::string> paths = dialogs_.askOpenPaths("Load text file", "c:\\", openDialogFilter());
    if (paths.empty())
        state_.textPath.clear();
    else if (paths.size() == 1)
        openListingFile(paths.front());
    else
        openPageFiles(paths);
    setCommandEnabled(Command::SaveTap, false);
    setCommandEnabled(Command::SaveTzx, false);
}

void MainWindow::saveText()
{
    state_.textPath = dialogs_.askSavePath("Save text file", "c:\\" + state_.textPath, kTextFilter);
    saveListing(state_.textPath, true);
}

// Saving back to the listing's own file asks nothing; without one it is Save Text.
void MainWindow::quickSave()
{
    if (state_.listingPath.empty()) {
        saveText();
        return;
    }
    state_.textPath = state_.listingPath;
    saveListing(state_.listingPath, false);
}

// What was found, saved or recognised was of the listing this file replaces,
// also when it cannot be read.
void MainWindow::openListingFile(const std::string& path)
{
    status_->forgetNote();
    if (isPageImageName(path)) {
        recognisePages(path);
        return;
    }
    state_.textPath = path;
    loadListing(path);
}

void MainWindow::zoomIn()
{
    editor_->zoomBy(1);
}

void MainWindow::zoomOut()
{
    editor_->zoomBy(-1);
}

void MainWindow::zoomReset()
{
    editor_->resetZoom();
}

// Follows the menu item's check mark, which the menu has already turned.
void MainWindow::showLookAlikes()
{
    editor_->setLookAlikesShown(commandAction(Command::ShowLookAlikes)->isChecked());
}

// The text saved flag alone would let edits made after a load, or a save
// that was cancelled or failed, vanish without a word.
bool MainWindow::hasUnsavedChanges() const
{
    return !state_.textSaved || editor_->document()->isModified();
}

bool MainWindow::mayClose()
{
    state_.quit = !hasUnsavedChanges()
        || dialogs_.messageBox("Warning", "File not saved, close anyway?", MessageIcon::Warning,
                               MessageButtons::YesNoDefaultNo)
            == MessageAnswer::Yes;
    return state_.quit;
}

// A close that is granted closes the window; the last window gone, the
// event loop ends and the program exits with 0.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

namespace {

std::string extensionOf(const std::string& path)
{
    const QString name = shownFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? std::string() : name.mid(dot + 1).toLower().toStdString();
}

} // namespace

void MainWindow::handleDroppedFiles(const std::vector<std::string>& paths)
{
    // Several page images are the pages of one listing.
    if (paths.size() > 1 && std::all_of(paths.begin(), paths.end(), isPageImageName)) {
        if (mayDiscardChanges()) {
            status_->forgetNote();
            openPageFiles(paths);
        }
        return;
    }
    if (paths.size() > 1) {
        dialogs_.messageBox("Error",
                            "Too much files (" + std::to_string(paths.size()) + ") dropped, only one can be accepted",
                            MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    if (paths.empty())
        return;
    if (isPageImageName(paths.front())) {
        if (mayDiscardChanges()) {
            status_->forgetNote();
            recognisePages(paths.front());
        }
        return;
    }
    const bool listing = !paths.front().empty() && extensionOf(paths.front()) == "txt";
    if (listing && !mayDiscardChanges())
        return;
    status_->forgetNote();
    state_.textPath = paths.front();
    if (listing)
        loadListing(state_.textPath);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths << url.toLocalFile();
    queueDrop(paths);
}

// The drop is finished with the system first; its handler may open a message
// box. A drop that comes while a dialog is open waits until it has closed.
void MainWindow::queueDrop(const QStringList& paths)
{
    std::vector<std::string> bytes;
    std::transform(paths.begin(), paths.end(), std::back_inserter(bytes),
                   [](const QString& path) { return QFile::encodeName(path).toStdString(); });
    QMetaObject::invokeMethod(
        this, [this, bytes] { dialogs_.whenClosed([this, bytes] { handleDroppedFiles(bytes); }); },
        Qt::QueuedConnection);
}
